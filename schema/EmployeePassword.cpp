/*
 * Hashes and checks employee passwords with libsodium. HashEmployeePassword draws a random 16-byte
 * salt, derives a 16-byte Argon2id hash at the interactive limits, and stores the prefix followed
 * by the base64 of salt and hash. VerifyEmployeePassword first checks that form, then derives
 * again from the stored salt and compares the results in constant time.
 */
#include "schema/EmployeePassword.h"

#include "platform/vb/VbError.h"

#include <QByteArray>
#include <sodium.h>

namespace {

const QString Prefix = QStringLiteral("$v1$");
constexpr int SaltBytes = 16;
constexpr int HashBytes = 16;

// sodium_init returns 1 when the library is already initialised, so only a negative result is a
// failure, and calling it before each use does no harm.
void InitSodium() {
    if (sodium_init() < 0)
        throw vb::VbError(5, QStringLiteral("EmployeePassword"), QStringLiteral("Nie można uruchomić biblioteki libsodium"));
}

QByteArray Derive(const QString& password, const QByteArray& salt) {
    static_assert(SaltBytes == crypto_pwhash_SALTBYTES);
    const QByteArray utf8 = password.toUtf8();
    QByteArray hash(HashBytes, Qt::Uninitialized);
    if (crypto_pwhash(reinterpret_cast<unsigned char*>(hash.data()), hash.size(), utf8.constData(), utf8.size(),
                      reinterpret_cast<const unsigned char*>(salt.constData()), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                      crypto_pwhash_MEMLIMIT_INTERACTIVE, crypto_pwhash_ALG_ARGON2ID13) != 0)
        throw vb::VbError(7, QStringLiteral("EmployeePassword"), QStringLiteral("Za mało pamięci"));
    return hash;
}

} // namespace

QString HashEmployeePassword(const QString& password) {
    InitSodium();
    QByteArray salt(SaltBytes, Qt::Uninitialized);
    randombytes_buf(salt.data(), salt.size());
    // The 32 bytes of salt and hash encode to 44 base64 characters.
    return Prefix + QString::fromLatin1((salt + Derive(password, salt)).toBase64());
}

bool IsEmployeePasswordHash(const QString& stored) {
    if (!stored.startsWith(Prefix))
        return false;
    const auto decoded = QByteArray::fromBase64Encoding(stored.mid(Prefix.size()).toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    // Anything that does not decode to salt plus hash, 32 bytes in all, counts as a plain-text
    // password.
    return decoded && decoded.decoded.size() == SaltBytes + HashBytes;
}

bool VerifyEmployeePassword(const QString& password, const QString& stored) {
    if (!IsEmployeePasswordHash(stored))
        return false;
    InitSodium();
    const QByteArray decoded = QByteArray::fromBase64(stored.mid(Prefix.size()).toLatin1());
    const QByteArray expected = decoded.mid(SaltBytes);
    const QByteArray actual = Derive(password, decoded.left(SaltBytes));
    // sodium_memcmp compares the 16 bytes without stopping at the first difference.
    return sodium_memcmp(expected.constData(), actual.constData(), HashBytes) == 0;
}
