/*
 * Sets up accounts outside the screens: it finds the category that holds every right, inserts an
 * administrator into it, deletes a user, and produces random passwords. Every query goes through
 * the shared QUser, which each function clears before it builds its statement. Failures are raised
 * as DbError.
 */
#include "session/accounts.h"

#include <sodium.h>

#include "core/credentials.h"
#include "core/dberror.h"
#include "core/dm.h"

namespace Accounts {

QString administratorCategory(TDM &dm) {
    dm.QUser.clear();
    dm.QUser.add(QStringLiteral("select id_kategori from hak_akses"));
    dm.QUser.add(QStringLiteral("where menu=:me"));
    // When several categories hold "Semua Menu", the first row after ordering by id_kategori wins.
    dm.QUser.add(QStringLiteral("order by id_kategori"));
    dm.QUser.param(QStringLiteral("me")).setText(QStringLiteral("Semua Menu"));
    dm.QUser.open();
    dm.QUser.first();
    return dm.QUser.field(QStringLiteral("id_kategori")).asString();
}

void createAdministrator(TDM &dm, const QString &username, const QString &password) {
    // All checks run before the insert, in this order: a blank or whitespace-only name, an empty
    // password, no category, then an existing row. The existing-row case throws with code 1062.
    if (username.trimmed().isEmpty()) throw DbError(QStringLiteral("User name is empty"));
    if (password.isEmpty()) throw DbError(QStringLiteral("Password is empty"));
    const QString category = administratorCategory(dm);
    if (category.isEmpty()) throw DbError(QStringLiteral("No user category holds the right \"Semua Menu\""));

    dm.QUser.clear();
    dm.QUser.add(QStringLiteral("select username from user"));
    dm.QUser.add(QStringLiteral("where username=:un"));
    dm.QUser.param(QStringLiteral("un")).setText(username);
    dm.QUser.open();
    if (dm.QUser.recordCount() > 0)
        throw DbError(QStringLiteral("User \"%1\" already exists").arg(username), 1062);

    dm.QUser.clear();
    dm.QUser.add(
        QStringLiteral("insert into user(nama,username,pswd,id_kategori,active)values(:na,:un,:ps,:ik,:ac)"));
    // The display name is the login name upper-cased, so "admin" becomes "ADMIN". The active
    // column is stored as "T".
    dm.QUser.param(QStringLiteral("na")).setText(username.toUpper());
    dm.QUser.param(QStringLiteral("un")).setText(username);
    dm.QUser.param(QStringLiteral("ps")).setText(Credentials::hash(password));
    dm.QUser.param(QStringLiteral("ik")).setText(category);
    dm.QUser.param(QStringLiteral("ac")).setText(QStringLiteral("T"));
    dm.QUser.execute();
}

void removeUser(TDM &dm, const QString &username) {
    dm.QUser.clear();
    dm.QUser.add(QStringLiteral("delete from user"));
    dm.QUser.add(QStringLiteral("where username=:un"));
    dm.QUser.param(QStringLiteral("un")).setText(username);
    dm.QUser.execute();
}

QString generatePassword(int length) {
    // There are 55 symbols, leaving out i, l, o, I, O, 0 and 1. n excludes the terminating null.
    static const char alphabet[] = "abcdefghjkmnpqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    const uint32_t n = sizeof(alphabet) - 1;
    // libsodium must be initialised before randombytes is used. sodium_init may be called more
    // than once.
    if (sodium_init() < 0) throw DbError(QStringLiteral("No source of random numbers"));
    QString out;
    // randombytes_uniform(55) returns an index from 0 to 54 without modulo bias. A length of zero
    // or less yields an empty string.
    for (int i = 0; i < length; ++i) out += QLatin1Char(alphabet[randombytes_uniform(n)]);
    return out;
}

}  // namespace Accounts
