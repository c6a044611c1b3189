#pragma once
#include <QString>
#include <QStringList>

class TQuery;

// The index of member names by their pieces (`nama_trigram`: one row per
// member `id` and each distinct run of three characters `tri` of its
// `nama_gabung`, two and one at its end, compared in the name's own
// collation). A name that contains a typed text contains every three-character
// piece of it, and a text of one or two characters begins one of its pieces,
// so the members of a piece that few names hold are the only ones that can
// match.
//
// `detail_kk.nama_terindeks` keeps the name the pieces were cut from. A member
// whose name was written without its pieces (by anything that does not keep
// them) differs from it (`nama_basi` is set) and is read whatever its pieces,
// so the index never hides a member; writes of the program refresh the
// pieces in the same transaction.
namespace NameIndex {

// The distinct three-character pieces of `typed` used to look it up, at most
// `max` (a text of one or two characters is its own piece, looked up as the
// beginning of pieces); none for an empty text or one that holds a wildcard
// or the escape character of `like` ('%', '_', '\'), which is then looked
// up straight.
QStringList pieces(const QString &typed, int max = 6);

// A piece held by more names than this is looked up through the name list
// itself (matches come early in it); a rarer one through its members.
constexpr int kRare = 200;

// Builds on `q` the member list "<select> <filter> order by sekpel,
// nama_gabung,id limit <limit>" for the typed text (the order in which the
// server walks ix_detail_kk_hidup_sekpel for it): `select` is "select
// <columns> from detail_kk", `filter` its condition lines naming `:ng` (bound
// here to "%" + typed + "%"); the caller binds the rest. A text with pieces is
// read through the members of its rarest pieces when one is rare (the same
// rows in the same order), else straight from the name list.
void memberList(TQuery &q, const QString &select, const QStringList &filter, const QString &typed, int limit);

// Cuts the pieces of the member `nij` from its stored name (after an insert
// or an update of the name, in the same transaction).
void refresh(TQuery &q, const QString &nij);

// Cuts the pieces of every member whose pieces are not those of its name
// (`detail` and `index` are the two tables, qualified where needed), a few
// thousand members per statement: after a bulk load and when a database
// gets the index.
void fill(TQuery &q, const QString &detail = QStringLiteral("detail_kk"),
          const QString &index = QStringLiteral("nama_trigram"));

// Removes the pieces of the members `condition` names ("nij=:ni" or
// "nik=:ni", bound by the caller), before those members are deleted.
QString removeStatement(const QString &condition);

}  // namespace NameIndex
