#include "platform/dao/WorkgroupFile.h"

#include "platform/dao/DaoError.h"
#include "platform/dao/SqliteFailure.h"
#include "platform/dao/SqliteStatement.h"

#include <QFileInfo>
#include <sodium.h>
#include <sqlite3.h>

namespace dao {

namespace {

const QString Source = QStringLiteral("DAO.DBEngine");

void InitSodium() {
    if (sodium_init() < 0)
        throw DaoError(3028, Source, QStringLiteral("Nie można zainicjować biblioteki kryptograficznej."));
}

struct Handle {
    sqlite3* db = nullptr;
    ~Handle() { sqlite3_close_v2(db); }
};

} // namespace

void WorkgroupFile::Create(const QString& rawPath, const QString& user, const QString& password) {
    InitSodium();
    QString path = rawPath;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (QFileInfo::exists(path))
        Raise(errObjectExists, Source, path);
    const QByteArray secret = password.toUtf8();
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, secret.constData(), quint64(secret.size()), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw DaoError(7, Source, QStringLiteral("Brak pamięci"));
    Handle h;
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &h.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK)
        RaiseSqlite(h.db, rc, Source);
    ExecSql(h.db, QStringLiteral("CREATE TABLE accounts (name TEXT NOT NULL PRIMARY KEY COLLATE NOCASE, hash TEXT NOT NULL)"),
            Source);
    SqliteStatement insert(h.db, QStringLiteral("INSERT INTO accounts (name, hash) VALUES (?1, ?2)"), Source);
    insert.Bind(1, user);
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
        if (sqlite3_open_v2(QFile::encodeName(path).constData(), &h.db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
            Raise(errWorkgroupFile, Source);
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
    const QByteArray secret = password.toUtf8();
    if (!found || crypto_pwhash_str_verify(hash.constData(), secret.constData(), quint64(secret.size())) != 0)
        Raise(errBadAccount, Source);
}

} // namespace dao
