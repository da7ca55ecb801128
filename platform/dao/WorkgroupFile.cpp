/*
 * Creates and checks the accounts of a workgroup file, a SQLite database that holds one row per
 * user name with a libsodium password hash. Create hashes the password first, then makes the file
 * and its table and inserts the first account. LogOn reads the stored hash over a read-only
 * connection and verifies the password against it. A process-wide cache of keyed digests lets a
 * log-on repeated with exactly the same file, name, stored hash and password skip the slow hash
 * check. Both entry points call sodium_init first, which libsodium allows to be called again.
 */
#include "platform/dao/WorkgroupFile.h"

#include "platform/dao/DaoError.h"
#include "platform/dao/SqliteFailure.h"
#include "platform/dao/SqliteStatement.h"

#include <QFileInfo>
#include <algorithm>
#include <array>
#include <cstring>
#include <mutex>
#include <sodium.h>
#include <sqlite3.h>

namespace dao {

namespace {

// Source reported with every error raised in this file.
const QString Source = QStringLiteral("DAO.DBEngine");

void InitSodium() {
    if (sodium_init() < 0)
        throw DaoError(3028, Source, QStringLiteral("Nie można zainicjować biblioteki kryptograficznej."));
}

// Owns one connection for a scope; sqlite3_close_v2 on a null handle does nothing, so a failed
// open still unwinds cleanly.
struct Handle {
    sqlite3* db = nullptr;
    ~Handle() { sqlite3_close_v2(db); }
};

// Log-ons already verified in this run, each as a keyed digest (BLAKE2b under a random key made for
// the run) of the file, the account, the hash stored for it and the password. The same log-on again
// is accepted without the slow hash; any other (another password, a changed account) is verified in
// full. Neither password nor hash is kept; the key and the digests live in guarded memory that is
// not swapped out.
class VerifiedLogOns {
public:
    using Digest = std::array<unsigned char, crypto_generichash_BYTES>;

    // One cache per process, built on first use; C++ makes that first construction thread-safe.
    static VerifiedLogOns& Run() {
        static VerifiedLogOns run;
        return run;
    }

    // Each part is fed after its 64-bit length, so part boundaries count: ("ab","c") and
    // ("a","bc") give different digests. Without a store the digest stays zeroed, but Contains
    // then never matches and Add keeps nothing.
    Digest Of(const QList<QByteArray>& parts) const {
        Digest digest{};
        if (!store_)
            return digest;
        crypto_generichash_state state;
        crypto_generichash_init(&state, store_->Key, sizeof store_->Key, digest.size());
        for (const QByteArray& part : parts) {
            const quint64 size = quint64(part.size());
            crypto_generichash_update(&state, reinterpret_cast<const unsigned char*>(&size), sizeof size);
            crypto_generichash_update(&state, reinterpret_cast<const unsigned char*>(part.constData()), size);
        }
        crypto_generichash_final(&state, digest.data(), digest.size());
        sodium_memzero(&state, sizeof state);
        return digest;
    }

    bool Contains(const Digest& digest) const {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (!store_)
            return false;
        // sodium_memcmp takes the same time wherever the two digests differ.
        for (int i = 0; i < store_->Count; ++i)
            if (sodium_memcmp(store_->Digests[i], digest.data(), digest.size()) == 0)
                return true;
        return false;
    }

    void Add(const Digest& digest) {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (!store_)
            return;
        // A ring of Slots entries in which the newest overwrites the oldest: after 17 adds, Next
        // is 1, Count stays 16 and slot 0 holds the 17th digest.
        std::memcpy(store_->Digests[store_->Next], digest.data(), digest.size());
        store_->Next = (store_->Next + 1) % Slots;
        store_->Count = std::min(store_->Count + 1, Slots);
    }

private:
    static constexpr int Slots = 16;
    struct Store {
        unsigned char Key[crypto_generichash_KEYBYTES];
        unsigned char Digests[Slots][crypto_generichash_BYTES];
        int Count;
        int Next;
    };

    // Without guarded memory nothing is remembered: every log-on is verified in full.
    VerifiedLogOns() : store_(static_cast<Store*>(sodium_malloc(sizeof(Store)))) {
        if (!store_)
            return;
        // The key is fresh for each run, so digests from one run match nothing in another.
        randombytes_buf(store_->Key, sizeof store_->Key);
        store_->Count = 0;
        store_->Next = 0;
    }
    ~VerifiedLogOns() { sodium_free(store_); }

    Store* store_;
    mutable std::mutex mutex_;
};

} // namespace

void WorkgroupFile::Create(const QString& rawPath, const QString& user, const QString& password) {
    InitSodium();
    QString path = rawPath;
    // Backslashes become slashes so Windows-style paths work on every platform.
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (QFileInfo::exists(path))
        Raise(errObjectExists, Source, path);
    const QByteArray secret = password.toUtf8();
    // Hashing comes before the file is made, so a failing hash leaves no file behind.
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, secret.constData(), quint64(secret.size()), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw DaoError(7, Source, QStringLiteral("Brak pamięci"));
    Handle h;
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &h.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK)
        RaiseSqlite(h.db, rc, Source);
    // NOCASE keeps user names unique, and finds them, regardless of letter case.
    ExecSql(h.db, QStringLiteral("CREATE TABLE accounts (name TEXT NOT NULL PRIMARY KEY COLLATE NOCASE, hash TEXT NOT NULL)"),
            Source);
    SqliteStatement insert(h.db, QStringLiteral("INSERT INTO accounts (name, hash) VALUES (?1, ?2)"), Source);
    insert.Bind(1, user);
    // crypto_pwhash_str writes ASCII text carrying its own salt and limits, so Latin-1 keeps it
    // byte for byte.
    insert.Bind(2, QString::fromLatin1(hash));
    insert.Step();
    sodium_memzero(hash, sizeof hash);
}

void WorkgroupFile::LogOn(const QString& rawPath, const QString& user, const QString& password) {
    InitSodium();
    QString path = rawPath;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists() || !info.isFile() || !info.isReadable())
        Raise(errWorkgroupFile, Source);
    QByteArray hash;
    bool found = false;
    try {
        Handle h;
        // Opened read-only; any failure to open or query below is reported as the same
        // workgroup-file error as a missing file.
        if (sqlite3_open_v2(QFile::encodeName(path).constData(), &h.db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
            Raise(errWorkgroupFile, Source);
        // Waits up to two seconds while another connection holds a lock on the file.
        sqlite3_busy_timeout(h.db, 2000);
        SqliteStatement select(h.db, QStringLiteral("SELECT hash FROM accounts WHERE name = ?1"), Source);
        select.Bind(1, user);
        if (select.Step()) {
            found = true;
            hash = select.Column(0).toString().toLatin1();
        }
    } catch (const DaoError&) {
        Raise(errWorkgroupFile, Source);
    }
    if (!found)
        Raise(errBadAccount, Source);
    QByteArray secret = password.toUtf8();
    VerifiedLogOns& verified = VerifiedLogOns::Run();
    // The digest covers the stored hash, so a changed password or account under the same name no
    // longer matches and is verified in full.
    const VerifiedLogOns::Digest digest = verified.Of({QFile::encodeName(path), user.toUtf8(), hash, secret});
    const bool known = verified.Contains(digest);
    // The slow hash runs only when the digest is unknown.
    const bool right = known || crypto_pwhash_str_verify(hash.constData(), secret.constData(), quint64(secret.size())) == 0;
    // The password copy is wiped whether or not it matched.
    sodium_memzero(secret.data(), size_t(secret.size()));
    if (!right)
        Raise(errBadAccount, Source);
    // Only a freshly verified log-on is added; a known one is already in the ring.
    if (!known)
        verified.Add(digest);
}

} // namespace dao
