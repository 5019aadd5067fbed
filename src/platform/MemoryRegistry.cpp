/*
 * Holds registry keys in memory. Each key is identified by its root and lower-cased path, and its
 * values by lower-cased name. OpenKey hands out a fresh handle recorded in m_open, QueryValue
 * reads through that handle, and CloseKey forgets it, so a value can be read only between an
 * OpenKey and its CloseKey.
 */
#include "platform/MemoryRegistry.h"

#include <cstring>

namespace platform {

namespace {

// When read-only is set, any access bit outside this mask is denied.
constexpr quint32 ReadRights = Registry::KeyRead;

} // namespace

QByteArray MemoryRegistry::keyId(qint32 root, const QByteArray& path)
{
    // Key names are not case-sensitive.
    return QByteArray::number(root) + '\\' + path.toLower();
}

void MemoryRegistry::setValue(qint32 root, const QByteArray& path, const QByteArray& name,
                              Value value)
{
    // Indexing creates the key when it is missing, so setting a value also makes its key.
    m_keys[keyId(root, path)].insert(name.toLower(), std::move(value));
}

void MemoryRegistry::setText(qint32 root, const QByteArray& path, const QByteArray& name,
                             const QByteArray& text)
{
    // The stored text ends with a NUL, as a registry text value does.
    setValue(root, path, name, {RegSz, text + '\0'});
}

void MemoryRegistry::removeKey(qint32 root, const QByteArray& path)
{
    m_keys.remove(keyId(root, path));
}

void MemoryRegistry::refuseAccess(qint32 root, const QByteArray& path)
{
    m_refused.insert(keyId(root, path));
}

long MemoryRegistry::OpenKey(qint32 root, const QByteArray& path, quint32 access, Key* key)
{
    const QByteArray id = keyId(root, path);
    // A missing key reports FileNotFound before any refusal is checked.
    if (!m_keys.contains(id))
        return FileNotFound;
    if (m_refused.contains(id) || (m_readOnly && (access & ~ReadRights) != 0))
        return AccessDenied;
    *key = m_nextHandle++;
    m_open.insert(*key, id);
    return Success;
}

long MemoryRegistry::QueryValue(Key key, const QByteArray& name, quint32* type, char* data,
                                quint32* size)
{
    const auto open = m_open.constFind(key);
    if (open == m_open.constEnd())
        return FileNotFound;
    const auto& values = m_keys[*open];
    const auto found = values.constFind(name.toLower());
    if (found == values.constEnd())
        return FileNotFound;
    const auto length = quint32(found->data.size());
    // When the buffer is too small, *size reports the length needed and nothing is copied; the
    // caller can retry with that size.
    if (length > *size) {
        *size = length;
        return MoreData;
    }
    std::memcpy(data, found->data.constData(), length);
    *type = found->type;
    *size = length;
    return Success;
}

long MemoryRegistry::CloseKey(Key key)
{
    return m_open.remove(key) ? Success : FileNotFound;
}

} // namespace platform
