#pragma once
// What every step of the database upgrade works with: the statement, the
// database and the schema it is compared with, and the report it writes.
// The steps that move data and rights (rather than the tables' shape) live
// in upgradedata.cpp.
#include <QMap>
#include <QStringList>
#include <QVariantMap>

#include "app/upgradeschema.h"
#include "core/query.h"

namespace UpgradeSteps {

using UpgradeSchema::Table;

struct Ctx {
    TQuery &q;
    QString db;   // the congregation's database
    QString ref;  // the schema of this version, loaded for the comparison
    bool apply = false;
    QMap<QString, Table> target, schema;
    QStringList report;
    bool work = false;
    int conflicts = 0;

    QString t(const QString &table) const { return UpgradeSchema::qualified(db, table); }
    void reread() { target = UpgradeSchema::read(q, db, false); }
    void line(const QString &s) { report << s; }
    void change(const QString &s) {
        work = true;
        report << s;
    }
    void conflict(const QString &s) {
        ++conflicts;
        report << s;
    }

    void exec(const QString &sql, const QVariantMap &params = {}) {
        q.clear();
        q.add(sql);
        for (auto it = params.begin(); it != params.end(); ++it) q.param(it.key()).setValue(it.value());
        q.execute();
    }
    void open(const QString &sql, const QVariantMap &params = {}) {
        q.clear();
        q.add(sql);
        for (auto it = params.begin(); it != params.end(); ++it) q.param(it.key()).setValue(it.value());
        q.open();
        q.first();
    }
    qint64 scalar(const QString &sql, const QVariantMap &params = {}) {
        open(sql, params);
        return q.field(0).asInteger();
    }
};

// Default photos stored as copies, the shared and left-behind work tables,
// the scratch schema and the program's account, the version, the name index.
void photosStep(Ctx &c);
void scratchStep(Ctx &c);
void accountsStep(Ctx &c);
void versionStep(Ctx &c, const QString &version);
void namesStep(Ctx &c);
// The counts kept with the register and their triggers.
void countsStep(Ctx &c);

}  // namespace UpgradeSteps
