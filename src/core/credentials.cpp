#include "core/credentials.h"

#include <sodium.h>

#include <stdexcept>

namespace {

void ensureInit() {
    static const bool ok = sodium_init() >= 0;
    if (!ok) throw std::runtime_error("libsodium could not be initialised");
}

QByteArray hashBytes(const QByteArray &plain) {
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, plain.constData(), static_cast<unsigned long long>(plain.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw std::runtime_error("out of memory while hashing a password");
    return QByteArray(out);
}

bool verify(const QByteArray &stored, const QByteArray &typed) {
    return crypto_pwhash_str_verify(stored.constData(), typed.constData(),
                                    static_cast<unsigned long long>(typed.size())) == 0;
}

// The hash that checks without a stored hash run against: of random bytes,
// with the settings of every new hash, so that it costs what they cost.
const QByteArray &dummyHash() {
    static const QByteArray h = [] {
        unsigned char secret[32];
        randombytes_buf(secret, sizeof secret);
        return hashBytes(QByteArray(reinterpret_cast<const char *>(secret), sizeof secret));
    }();
    return h;
}

// Plain values are compared through keyed digests of equal length, so the
// comparison takes the same time wherever the texts differ and whatever
// their lengths.
bool samePlain(const QByteArray &a, const QByteArray &b) {
    static const QByteArray key = [] {
        QByteArray k(crypto_generichash_KEYBYTES, '\0');
        randombytes_buf(k.data(), size_t(k.size()));
        return k;
    }();
    unsigned char da[32], db[32];
    auto digest = [&](const QByteArray &in, unsigned char *out) {
        crypto_generichash(out, 32, reinterpret_cast<const unsigned char *>(in.constData()),
                           static_cast<unsigned long long>(in.size()),
                           reinterpret_cast<const unsigned char *>(key.constData()), size_t(key.size()));
    };
    digest(a, da);
    digest(b, db);
    return sodium_memcmp(da, db, sizeof da) == 0;
}

}  // namespace

namespace Credentials {

QString hash(const QString &plain) {
    ensureInit();
    return QString::fromLatin1(hashBytes(plain.toUtf8()));
}

bool isHashed(const QString &stored) { return stored.startsWith(QLatin1String("$argon2id$")); }

bool matches(const QString &stored, const QString &typed) {
    ensureInit();
    const QByteArray &dummy = dummyHash();  // made at the first check of any kind
    const QByteArray t = typed.toUtf8();
    if (isHashed(stored)) return verify(stored.toLatin1(), t);
    verify(dummy, t);  // the time a hash check takes
    if (stored.isEmpty()) return false;
    return samePlain(stored.toUtf8(), t);
}

bool needsRehash(const QString &stored) {
    if (!isHashed(stored)) return true;
    ensureInit();
    const QByteArray s = stored.toLatin1();
    return crypto_pwhash_str_needs_rehash(s.constData(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0;
}

}  // namespace Credentials
