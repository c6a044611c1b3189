/*
 * Builds the data module, with every named statement bound to one connection, and keeps this
 * workstation's identity. registerWorkstation() finds or inserts this workstation's key in the
 * workstation table and keeps its id. scratch() appends that id to scratch-table names, so it
 * gives names ending in 0 until registration has run.
 */
#include "core/dm.h"

#include <QHostInfo>
#include <QSysInfo>

#ifdef Q_OS_UNIX
#include <pwd.h>
#include <unistd.h>
#endif

#include "core/clock.h"
#include "core/dberror.h"
#include "core/scratch.h"

// Builds each statement on the shared connection, named after its member: Q(QKas) becomes
// QKas(ZConnection1, "QKas"). ZConnection1 is declared first in the class, so it is built before
// them.
#define Q(name) name(ZConnection1, #name)

TDM::TDM(const QString &connectionName)
    : ZConnection1(connectionName),
      Q(Q1), Q(Q2), Q(Q3), Q(Q4), Q(Q5), Q(Q6), Q(Q7), Q(Q8), Q(Q9), Q(Q10), Q(Q11), Q(Q12),
      Q(QTemp), Q(QTemp2), Q(QTemp3), Q(QTemp4),
      Q(QAkses), Q(QUser), Q(QCreateTable), Q(QTimeOut), Q(QReport),
      Q(QRepIM), Q(QRepIS), Q(QRepIP), Q(QRepIY), Q(QRepIG),
      Q(QMPAGTemp), Q(QRandomMajelis), Q(QVote), Q(QTimerVote), Q(QMonitoring), Q(QDelete), Q(QWJUmum),
      Q(QTimer), Q(QTimer2), Q(QTimer3), Q(QTimer5), Q(QTimer6), Q(QTimer7), Q(QTimer8), Q(QTimer9),
      Q(QImport), Q(QCheck), Q(QUltah), Q(QAkun), Q(QKas), Q(QK1), Q(QK2), Q(QK3), Q(QK4), Q(QK5),
      Q(QSek), Q(QSek1), Q(QSek2), Q(QBend), Q(QBend1),
      Q(QNumbering), Q(QSession) {}

#undef Q

void TDM::applyProfileFromSettings() {
    const Settings s = Settings::load();
    ZConnection1.applyProfile(ConnectionProfile::fromSettings(s));
    const QString key = s.value(QStringLiteral("workstation"), QStringLiteral("key"));
    // An empty or absent key leaves the current workstationKey as it is, for example one a test
    // has set.
    if (!key.isEmpty()) workstationKey = key;
}

QString TDM::defaultWorkstationKey() {
    QString machine = QString::fromLatin1(QSysInfo::machineUniqueId());
    if (machine.isEmpty()) machine = QHostInfo::localHostName();
    QString user;
#ifdef Q_OS_UNIX
    if (const passwd *pw = getpwuid(getuid())) user = QString::fromLocal8Bit(pw->pw_name);
#endif
    // When the passwd lookup gives nothing, or on other platforms, USERNAME is tried, then USER.
    if (user.isEmpty()) user = qEnvironmentVariable("USERNAME", qEnvironmentVariable("USER"));
    return machine + QLatin1Char('/') + user;
}

int TDM::registerWorkstation() {
    if (workstationKey.isEmpty()) workstationKey = defaultWorkstationKey();
    // Two rounds: the first may insert the key, and the second reads the row back. The second
    // round also finds a row that another session inserted at the same moment (the duplicate-key
    // case). The method throws only if both rounds find no row.
    for (int attempt = 0; attempt < 2; ++attempt) {
        QSession.clear();
        QSession.add(QStringLiteral("select id from workstation"));
        QSession.add(QStringLiteral("where mkey=:mk"));
        QSession.param(QStringLiteral("mk")).setText(workstationKey);
        QSession.open();
        if (QSession.recordCount() > 0) {
            workstation = int(QSession.field(QStringLiteral("id")).asInteger());
            return workstation;
        }
        QSession.clear();
        QSession.add(QStringLiteral("insert into workstation(mkey,registered)values(:mk,:rg)"));
        QSession.param(QStringLiteral("mk")).setText(workstationKey);
        QSession.param(QStringLiteral("rg")).setDateTime(Clock::now());
        try {
            QSession.execute();
        } catch (const DbError &e) {
            // Another session registered the same key at this moment: read it again.
            if (!e.isDuplicateKey()) throw;
        }
    }
    throw DbError(QStringLiteral("Workstation could not be registered"));
}

QString TDM::scratchSchema() const {
    return Scratch::schemaOf(ZConnection1.profile().database);
}

QString TDM::scratch(const QString &base) const {
    return Scratch::qualified(scratchSchema(), base + QString::number(workstation));
}
