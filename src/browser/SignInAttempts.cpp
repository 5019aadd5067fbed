/*
 * Hashes every field of Key, matching its defaulted equality, so that Key can serve in QSet.
 */
#include "browser/SignInAttempts.h"

#include <QHashFunctions>

size_t qHash(const SignInAttempts::Key& key, size_t seed) noexcept
{
    return qHashMulti(seed, key.proxy, key.origin, key.realm);
}
