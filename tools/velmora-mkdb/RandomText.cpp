/*
 * Draws each of the length characters from the 62 letters and digits using libsodium's uniform
 * generator; a length of 0 or less gives an empty text.
 */
#include "RandomText.h"

#include "platform/vb/VbError.h"

#include <sodium.h>

QString RandomText(int length) {
    if (sodium_init() < 0)
        throw vb::VbError(5, QStringLiteral("velmora-mkdb"), QStringLiteral("Nie można uruchomić biblioteki libsodium"));
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString text;
    for (int i = 0; i < length; ++i)
        text += QLatin1Char(alphabet[randombytes_uniform(sizeof(alphabet) - 1)]);
    return text;
}
