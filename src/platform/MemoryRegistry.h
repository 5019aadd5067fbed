#pragma once

#include "platform/Registry.h"

#include <QHash>
#include <QSet>

namespace platform {

// A registry held in memory: keys and values of any type and size that its owner puts in. It can
// refuse access to a key, or any access that asks for more than reading.
class MemoryRegistry : public Registry
{
public:
    struct Value
    {
        quint32 type;
        QByteArray data;
    };

    void setValue(qint32 root, const QByteArray& path, const QByteArray& name, Value value);
    // A text value as Windows stores it, with its terminating NUL.
    void setText(qint32 root, const QByteArray& path, const QByteArray& name,
                 const QByteArray& text);
    void removeKey(qint32 root, const QByteArray& path);
    void refuseAccess(qint32 root, const QByteArray& path);
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }

    // Keys opened and not closed yet.
    int openKeys() const { return int(m_open.size()); }

    long OpenKey(qint32 root, const QByteArray& path, quint32 access, Key* key) override;
    long QueryValue(Key key, const QByteArray& name, quint32* type, char* data,
                    quint32* size) override;
    long CloseKey(Key key) override;

private:
    static QByteArray keyId(qint32 root, const QByteArray& path);

    QHash<QByteArray, QHash<QByteArray, Value>> m_keys;
    QSet<QByteArray> m_refused;
    QHash<Key, QByteArray> m_open;
    Key m_nextHandle = 1;
    bool m_readOnly = false;
};

} // namespace platform
