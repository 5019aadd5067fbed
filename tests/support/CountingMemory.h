/*
 * Counts working-set trims instead of trimming, so a test can check them.
 */
#pragma once

#include "platform/ProcessMemory.h"

class CountingMemory final : public platform::ProcessMemory
{
public:
    void TrimWorkingSet() override { ++trims; }
    int trims = 0;
};
