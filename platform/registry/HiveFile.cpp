/*
 * Keeps a registry tree in a text file: LoadHive parses the file line by line into a RegistryKey
 * tree under the root key, and SaveHive walks that tree with WriteKey and writes the whole text at
 * once. Value lines pass through ValueLine and ParseValue, and quoted texts through Quote and
 * Unquote, each pair reading back what the other writes. HivePath chooses the file. A missing file
 * loads as an empty root, while any line that cannot be read makes the whole load return null.
 */
#include "platform/registry/HiveFile.h"

#include "platform/registry/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStringList>
#include <optional>

// The hive file, UTF-8 text:
//
//   ; comment
//   [HKEY_LOCAL_MACHINE\Software\ODBC\ODBC.INI\QZV_MERWAST]
//   "DBQ"=sz:"/srv/merwast/merwast.mdb"
//   "DriverID"=dword:25
//   "Other"=hex(3):01,ff
//
// One header per key (a key without values still has its header, so it survives), the full path
// from the root with "\" between names. A value line: the quoted name, "=", then the type and data:
// sz: a quoted text (the data without its one closing NUL), dword: a decimal 32-bit number, or
// hex(type): the raw bytes. In quoted texts \\ \" \n \r \t and \xHH stand for themselves.
// Blank lines and lines beginning with ";" are ignored; any other line makes the file unreadable.

namespace registry {

namespace {

const QString RootName = QStringLiteral("HKEY_LOCAL_MACHINE");

// Backslash, quote, newline, carriage return and tab get letter escapes. Other control characters
// and 0x7f become \x with two lowercase hex digits, so 0x01 is written as \x01. Every other
// character, non-ASCII included, is copied as it is.
QString Quote(const QString& text) {
    QString out = QStringLiteral("\"");
    for (QChar c : text) {
        switch (c.unicode()) {
        case '\\': out += QStringLiteral("\\\\"); break;
        case '"': out += QStringLiteral("\\\""); break;
        case '\n': out += QStringLiteral("\\n"); break;
        case '\r': out += QStringLiteral("\\r"); break;
        case '\t': out += QStringLiteral("\\t"); break;
        default:
            if (c.unicode() < 0x20 || c.unicode() == 0x7f)
                out += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
            else
                out += c;
        }
    }
    return out + QLatin1Char('"');
}

// Reads a quoted text starting at pos (at the opening quote); pos ends after the closing quote.
std::optional<QString> Unquote(const QString& line, int& pos) {
    // Returns nullopt on a missing opening quote, an unknown escape, a backslash at the end of the
    // line, or no closing quote.
    if (pos >= line.size() || line[pos] != QLatin1Char('"'))
        return std::nullopt;
    QString out;
    for (++pos; pos < line.size(); ++pos) {
        const QChar c = line[pos];
        if (c == QLatin1Char('"')) {
            ++pos;
            return out;
        }
        if (c != QLatin1Char('\\')) {
            out += c;
            continue;
        }
        if (++pos >= line.size())
            return std::nullopt;
        switch (line[pos].unicode()) {
        case '\\': out += QLatin1Char('\\'); break;
        case '"': out += QLatin1Char('"'); break;
        case 'n': out += QLatin1Char('\n'); break;
        case 'r': out += QLatin1Char('\r'); break;
        case 't': out += QLatin1Char('\t'); break;
        case 'x': {
            bool ok = false;
            // Both hex digits must be there; pos is left on the second one, and the loop's
            // increment steps past it.
            const uint code = line.mid(pos + 1, 2).toUInt(&ok, 16);
            if (!ok || pos + 2 >= line.size())
                return std::nullopt;
            out += QChar(static_cast<char16_t>(code));
            pos += 2;
            break;
        }
        default: return std::nullopt;
        }
    }
    return std::nullopt;
}

// Text qualifies only with exactly one NUL, at the end, and a body that survives a UTF-8 round
// trip unchanged, because ParseValue rebuilds sz data as UTF-8 plus one NUL. Data without a NUL or
// with invalid UTF-8 falls back to hex.
bool IsPlainText(const QByteArray& data) {
    if (!data.endsWith('\0') || data.count('\0') != 1)
        return false;
    const QByteArray text = data.chopped(1);
    return QString::fromUtf8(text).toUtf8() == text;
}

QString ValueLine(const RegistryKey::Value& value) {
    QString line = Quote(value.Name) + QLatin1Char('=');
    if (value.Type == REG_SZ && IsPlainText(value.Data))
        return line + QStringLiteral("sz:") + Quote(QString::fromUtf8(value.Data.chopped(1)));
    // The four bytes are read little-endian, so 2a 00 00 00 gives 42; a DWORD of any other length
    // is written as hex.
    if (value.Type == REG_DWORD && value.Data.size() == 4) {
        DWORD number = 0;
        for (int i = 3; i >= 0; --i)
            number = (number << 8) | static_cast<unsigned char>(value.Data[i]);
        return line + QStringLiteral("dword:") + QString::number(number);
    }
    // The fallback for everything else: type 3 with bytes 01 and ff gives hex(3):01,ff, and empty
    // data gives hex(3): with nothing after it, which ParseValue reads back as empty.
    QStringList bytes;
    for (char b : value.Data)
        bytes << QStringLiteral("%1").arg(static_cast<unsigned char>(b), 2, 16, QLatin1Char('0'));
    return line + QStringLiteral("hex(%1):").arg(value.Type) + bytes.join(QLatin1Char(','));
}

// A key's values come right after its header, then each subkey follows after a blank line, its
// path extended by "\" and its name.
void WriteKey(QString& out, const RegistryKey& key, const QString& path) {
    out += QLatin1Char('[') + path + QStringLiteral("]\n");
    for (const RegistryKey::Value& value : key.Values())
        out += ValueLine(value) + QLatin1Char('\n');
    for (int i = 0; i < key.SubKeyCount(); ++i) {
        const RegistryKey& sub = key.SubKeyAt(i);
        out += QLatin1Char('\n');
        WriteKey(out, sub, path + QLatin1Char('\\') + sub.Name());
    }
}

// Drops the brackets and requires the first name to match the root; each further name is passed to
// AddSubKey in turn. A header naming only the root returns the root itself, and an empty name such
// as a doubled "\" fails.
RegistryKey* ParseHeader(const QString& line, RegistryKey& root) {
    const QStringList names = line.mid(1, line.size() - 2).split(QLatin1Char('\\'));
    if (!RegistryKey::SameName(names.front(), RootName))
        return nullptr;
    RegistryKey* key = &root;
    for (qsizetype i = 1; i < names.size(); ++i) {
        if (names[i].isEmpty())
            return nullptr;
        key = &key->AddSubKey(names[i]);
    }
    return key;
}

// A quoted name, "=", then one of three forms. The sz text must end the line exactly, the dword is
// a decimal that must fit 32 bits, and each hex byte must be exactly two digits.
bool ParseValue(const QString& line, RegistryKey& key) {
    int pos = 0;
    const std::optional<QString> name = Unquote(line, pos);
    if (!name || pos >= line.size() || line[pos] != QLatin1Char('='))
        return false;
    const QString rest = line.mid(pos + 1);
    if (rest.startsWith(QLatin1String("sz:"))) {
        int at = 3;
        const std::optional<QString> text = Unquote(rest, at);
        if (!text || at != rest.size())
            return false;
        key.SetValue(*name, REG_SZ, text->toUtf8() + QByteArray(1, '\0'));
        return true;
    }
    if (rest.startsWith(QLatin1String("dword:"))) {
        bool ok = false;
        const DWORD number = rest.mid(6).toUInt(&ok, 10);
        if (!ok)
            return false;
        QByteArray data(4, '\0');
        for (int i = 0; i < 4; ++i)
            data[i] = static_cast<char>((number >> (8 * i)) & 0xff);
        key.SetValue(*name, REG_DWORD, data);
        return true;
    }
    if (rest.startsWith(QLatin1String("hex("))) {
        const qsizetype close = rest.indexOf(QStringLiteral("):"));
        bool ok = false;
        const DWORD type = rest.mid(4, close - 4).toUInt(&ok, 10);
        if (close < 0 || !ok)
            return false;
        QByteArray data;
        const QString bytes = rest.mid(close + 2);
        if (!bytes.isEmpty()) {
            for (const QString& b : bytes.split(QLatin1Char(','))) {
                const uint v = b.toUInt(&ok, 16);
                if (!ok || b.size() != 2)
                    return false;
                data.append(static_cast<char>(v));
            }
        }
        key.SetValue(*name, type, data);
        return true;
    }
    return false;
}

} // namespace

// The environment variable, when set and not empty, overrides registry.ini in the program folder.
QString HivePath() {
    const QString path = qEnvironmentVariable("VELMORA_REGISTRY");
    return path.isEmpty() ? QDir(ProgramDir()).filePath(QStringLiteral("registry.ini")) : path;
}

std::unique_ptr<RegistryKey> LoadHive(const QString& path) {
    auto root = std::make_unique<RegistryKey>(RootName);
    QFile file(path);
    if (!file.exists())
        return root;
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    const QString text = QString::fromUtf8(file.readAll());
    RegistryKey* current = nullptr;
    // Lines are trimmed, so CRLF endings read the same as LF. A value line before any header has
    // no current key and fails the load.
    for (QString line : text.split(QLatin1Char('\n'))) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            current = ParseHeader(line, *root);
            if (!current)
                return nullptr;
        } else if (!current || !ParseValue(line, *current)) {
            return nullptr;
        }
    }
    return root;
}

bool SaveHive(const QString& path, const RegistryKey& root) {
    QString text = QStringLiteral("; Velmora registry hive (UTF-8)\n");
    WriteKey(text, root, RootName);
    // QSaveFile replaces the target only on commit, so a failed or short write leaves the old file
    // in place.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = text.toUtf8();
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace registry
