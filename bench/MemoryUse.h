#pragma once

#include <QtGlobal>

// Proportional set size of a process and all its descendants, in KiB (Linux).
qint64 processTreePssKiB(qint64 pid);

// Proportional set size of one process, in KiB (Linux).
qint64 processPssKiB(qint64 pid);
