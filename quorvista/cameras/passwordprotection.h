// Stored camera passwords: "enc1:" and the Base64 text of a 12-byte nonce,
// the AES-256-GCM ciphertext of the UTF-8 password and the 16-byte tag.
// The key lives beside the store, never in it: this guards a copied store,
// not against the same account.
#ifndef QUORVISTA_PASSWORDPROTECTION_H
#define QUORVISTA_PASSWORDPROTECTION_H

#include <QByteArray>
#include <QString>

namespace passwordprotection {

constexpr int keyBytes = 32;

// Tells the protected form from a password in the clear. A clear password
// that happens to begin with the prefix is taken as protected.
bool isProtected(const QString &stored);

// Empty on failure (a key of the wrong size, no random bytes).
QString protect(const QString &password, const QByteArray &key);

// A clear value is returned as it is. False when a protected value does
// not decrypt (key lost, value damaged); *password is then empty.
bool unprotect(const QString &stored, const QByteArray &key, QString *password);

// A fresh random key.
QByteArray newKey();

} // namespace passwordprotection

#endif
