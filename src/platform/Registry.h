#pragma once

#include <QByteArray>
#include <QtGlobal>

namespace platform {

// The system registry, read the way the Windows API reads it: a key is opened with an access
// mask, a value is queried into a caller's buffer, the key is closed. Results are Windows error
// codes; names and text data are in the system's ANSI code page.
class Registry
{
public:
    using Key = quintptr;

    static constexpr qint32 HkeyLocalMachine = qint32(0x80000002);

    static constexpr quint32 KeyRead = 0x20019;

    static constexpr quint32 RegSz = 1;
    static constexpr quint32 RegExpandSz = 2;
    static constexpr quint32 RegBinary = 3;
    static constexpr quint32 RegDword = 4;

    static constexpr long Success = 0;
    static constexpr long FileNotFound = 2;
    static constexpr long AccessDenied = 5;
    static constexpr long MoreData = 234;

    virtual ~Registry() = default;

    virtual long OpenKey(qint32 root, const QByteArray& path, quint32 access, Key* key) = 0;
    // size: in, the buffer's size; out, the bytes written (or needed, with MoreData).
    virtual long QueryValue(Key key, const QByteArray& name, quint32* type, char* data,
                            quint32* size) = 0;
    virtual long CloseKey(Key key) = 0;

    static Registry& system();
};

} // namespace platform
