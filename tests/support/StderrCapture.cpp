/*
 * Points descriptor 2 at a temporary file while the capture lives, keeping a duplicate of the real
 * one for passOn to copy new bytes to and for the destructor to restore.
 */
#include "StderrCapture.h"

#include <QFile>
#include <cstdio>
#include <unistd.h>

StderrCapture::StderrCapture()
{
    // Without the file nothing is redirected and m_saved stays -1, so nothing is ever written back
    // or restored.
    if (!m_file.open())
        return;
    std::fflush(stderr);
    m_saved = dup(STDERR_FILENO);
    dup2(m_file.handle(), STDERR_FILENO);
}

StderrCapture::~StderrCapture()
{
    if (m_saved < 0)
        return;
    passOn();
    std::fflush(stderr);
    dup2(m_saved, STDERR_FILENO);
    close(m_saved);
}

QByteArray StderrCapture::text() const
{
    std::fflush(stderr);
    QFile file(m_file.fileName());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void StderrCapture::passOn()
{
    const QByteArray all = text();
    if (m_saved >= 0 && all.size() > m_passed)
        (void)!write(m_saved, all.constData() + m_passed, size_t(all.size() - m_passed));
    m_passed = all.size();
}
