#pragma once

#include <QSet>
#include <QString>

// Where the user has given a user name and password for HTTP authentication in this session:
// the server (scheme, host and port) or proxy (host and port) and its realm. The engine keeps
// what was typed, in memory, and sends it again by itself to the same server or proxy for the
// same realm; it asks again for a realm already given only when the server refused what it sent.
// Nothing here holds a user name or a password.
class SignInAttempts
{
public:
    // Who asks, and for what.
    struct Key
    {
        bool proxy = false;
        QString origin;
        QString realm;

        bool operator==(const Key&) const = default;
    };

    void given(const Key& key) { m_given.insert(key); }
    bool wasGiven(const Key& key) const { return m_given.contains(key); }
    void forget(const Key& key) { m_given.remove(key); }
    // The session ended.
    void forgetAll() { m_given.clear(); }

private:
    QSet<Key> m_given;
};

size_t qHash(const SignInAttempts::Key& key, size_t seed = 0) noexcept;
