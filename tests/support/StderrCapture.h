#pragma once

#include <QByteArray>
#include <QTemporaryFile>

// Takes what the process writes to standard error into a file of the test, and passes it on to
// the real standard error when asked, so that the log keeps it.
class StderrCapture
{
public:
    StderrCapture();
    ~StderrCapture();
    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;

    // Everything written since the capture began.
    QByteArray text() const;
    // Writes what was captured since the last call to the real standard error.
    void passOn();

private:
    QTemporaryFile m_file;
    int m_saved = -1;
    qint64 m_passed = 0;
};
