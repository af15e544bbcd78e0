#include "passwordprotection.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>

namespace passwordprotection {

namespace {

const QString prefix = QStringLiteral("enc1:");
constexpr int nonceBytes = 12;
constexpr int tagBytes = 16;

using Context = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

const unsigned char *bytes(const QByteArray &a)
{
    return reinterpret_cast<const unsigned char *>(a.constData());
}

unsigned char *bytes(QByteArray &a)
{
    return reinterpret_cast<unsigned char *>(a.data());
}

} // namespace

bool isProtected(const QString &stored)
{
    return stored.startsWith(prefix);
}

QByteArray newKey()
{
    QByteArray key(keyBytes, '\0');
    if (RAND_bytes(bytes(key), keyBytes) != 1)
        return QByteArray();
    return key;
}

QString protect(const QString &password, const QByteArray &key)
{
    if (key.size() != keyBytes)
        return QString();
    const QByteArray clear = password.toUtf8();
    QByteArray nonce(nonceBytes, '\0');
    if (RAND_bytes(bytes(nonce), nonceBytes) != 1)
        return QString();
    Context ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    QByteArray cipher(clear.size() + EVP_MAX_BLOCK_LENGTH, '\0');
    QByteArray tag(tagBytes, '\0');
    int length = 0;
    int finalLength = 0;
    if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1
        || EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, nonceBytes, nullptr) != 1
        || EVP_EncryptInit_ex(ctx.get(), nullptr, nullptr, bytes(key), bytes(nonce)) != 1
        || EVP_EncryptUpdate(ctx.get(), bytes(cipher), &length, bytes(clear), clear.size()) != 1
        || EVP_EncryptFinal_ex(ctx.get(), bytes(cipher) + length, &finalLength) != 1
        || EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, tagBytes, tag.data()) != 1)
        return QString();
    cipher.truncate(length + finalLength);
    return prefix + QString::fromLatin1((nonce + cipher + tag).toBase64());
}

bool unprotect(const QString &stored, const QByteArray &key, QString *password)
{
    password->clear();
    if (!isProtected(stored)) {
        *password = stored;
        return true;
    }
    const QByteArray text = stored.mid(prefix.size()).toLatin1();
    const QByteArray raw = QByteArray::fromBase64(text, QByteArray::AbortOnBase64DecodingErrors);
    if (key.size() != keyBytes || raw.size() < nonceBytes + tagBytes || raw.toBase64() != text)
        return false;
    const QByteArray nonce = raw.left(nonceBytes);
    const QByteArray cipher = raw.mid(nonceBytes, raw.size() - nonceBytes - tagBytes);
    QByteArray tag = raw.right(tagBytes);
    Context ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    QByteArray clear(cipher.size() + EVP_MAX_BLOCK_LENGTH, '\0');
    int length = 0;
    int finalLength = 0;
    if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1
        || EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, nonceBytes, nullptr) != 1
        || EVP_DecryptInit_ex(ctx.get(), nullptr, nullptr, bytes(key), bytes(nonce)) != 1
        || EVP_DecryptUpdate(ctx.get(), bytes(clear), &length, bytes(cipher), cipher.size()) != 1
        || EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, tagBytes, tag.data()) != 1
        // The tag is checked here: a damaged value or another key fails.
        || EVP_DecryptFinal_ex(ctx.get(), bytes(clear) + length, &finalLength) != 1)
        return false;
    clear.truncate(length + finalLength);
    // With its size: the QByteArray form would stop at a NUL.
    *password = QString::fromUtf8(clear.constData(), clear.size());
    return true;
}

} // namespace passwordprotection
