#include "core/credentials.h"

#include <sodium.h>

#include <stdexcept>

namespace {
void ensureInit() {
    static const bool ok = sodium_init() >= 0;
    if (!ok) throw std::runtime_error("libsodium could not be initialised");
}
}  // namespace

namespace Credentials {

QString hash(const QString &plain) {
    ensureInit();
    const QByteArray utf8 = plain.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, utf8.constData(), static_cast<unsigned long long>(utf8.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw std::runtime_error("out of memory while hashing a password");
    return QString::fromLatin1(out);
}

bool isHashed(const QString &stored) { return stored.startsWith(QLatin1String("$argon2id$")); }

bool matches(const QString &stored, const QString &typed) {
    if (stored.isEmpty()) return false;
    if (isHashed(stored)) {
        ensureInit();
        const QByteArray s = stored.toLatin1();
        const QByteArray t = typed.toUtf8();
        return crypto_pwhash_str_verify(s.constData(), t.constData(),
                                        static_cast<unsigned long long>(t.size())) == 0;
    }
    return stored == typed;
}

}  // namespace Credentials
