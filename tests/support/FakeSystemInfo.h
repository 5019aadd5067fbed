#pragma once

#include "platform/SystemInfoProgram.h"

// The system-information program the test says the system names, or none.
class FakeSystemInfo final : public platform::SystemInfoProgram
{
public:
    std::optional<std::string> find() override { return program; }

    std::optional<std::string> program;
};
