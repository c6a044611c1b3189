// Saving on a three-node cluster on this machine: two workstations on two
// different nodes save at the same moment. Conflicts between nodes surface as
// deadlocks, often only at COMMIT; the numbering helper and the whole-save
// retry must still store every household and every member once, with
// distinct numbers, on every node.
//
// The nodes start in private folders under /dev/shm, their data seeded from
// one bootstrapped node so that joiners only need an incremental transfer.
// Skipped when the cluster library or the state-transfer tool is missing.
#include <QDate>
#include <QFile>
#include <QSet>
#include <QStandardPaths>
#include <QTest>
#include <QThread>
#include <array>
#include <memory>

#include "core/connection.h"
#include "core/dberror.h"
#include "core/dm.h"
#include "core/query.h"
#include "core/sqlscript.h"
#include "register/households.h"
#include "register/members.h"
#include "support/fixture.h"
#include "support/servers.h"

namespace {

const char *const kProvider = "/usr/lib/galera/libgalera_smm.so";
const char *const kDatabase = "tirona_cluster";

struct Node {
    PrivateServer server;
    int port = 0, groupPort = 0, istPort = 0, sstPort = 0;
};

// `causal`: the read first waits until the node has applied every
// transaction the cluster committed before it (a node applies the others'
// write sets shortly after they commit).
QString one(const ConnectionProfile &p, const QString &sql, bool causal = false) {
    TConnection c(QStringLiteral("cluster-probe"));
    c.applyProfile(p);
    c.connect();
    if (causal) c.command(QStringLiteral("set session wsrep_sync_wait=1"));
    TQuery q(c, "probe");
    q.add(sql);
    q.open();
    return q.eof() ? QString() : q.field(int(q.columns().size()) - 1).asString();
}

}  // namespace

class Cluster : public QObject {
    Q_OBJECT
    std::array<Node, 3> nodes_;

    QStringList options(int n, bool bootstrap) const {
        const Node &me = nodes_[n];
        QStringList o{"--binlog-format=ROW",
                      "--default-storage-engine=InnoDB",
                      "--innodb-autoinc-lock-mode=2",
                      "--wsrep-on=ON",
                      QStringLiteral("--wsrep-provider=%1").arg(kProvider),
                      "--wsrep-cluster-name=tirona-test",
                      QStringLiteral("--wsrep-node-name=node%1").arg(n + 1),
                      QStringLiteral("--wsrep-node-address=127.0.0.1:%1").arg(me.groupPort),
                      "--wsrep-sst-method=mariabackup",
                      "--wsrep-sst-auth=root:",
                      QStringLiteral("--wsrep-sst-receive-address=127.0.0.1:%1").arg(me.sstPort),
                      QStringLiteral("--wsrep-provider-options=base_port=%1;ist.recv_addr=127.0.0.1:%2;gcache.size=32M")
                          .arg(me.groupPort)
                          .arg(me.istPort)};
        if (bootstrap)
            o << "--wsrep-cluster-address=gcomm://" << "--wsrep-new-cluster";
        else
            o << QStringLiteral("--wsrep-cluster-address=gcomm://127.0.0.1:%1").arg(nodes_[0].groupPort);
        return o;
    }

    bool startNode(int n, bool bootstrap) {
        QString error;
        if (!nodes_[n].server.start(nodes_[n].port, options(n, bootstrap), &error, 120)) {
            qWarning("node %d: %s", n + 1, qPrintable(error));
            return false;
        }
        for (int i = 0; i < 600; ++i) {
            try {
                if (one(nodes_[n].server.rootProfile(), "show status like 'wsrep_local_state_comment'") == "Synced")
                    return true;
            } catch (const DbError &) {
                // a joiner may refuse connections while its state arrives
            }
            QThread::msleep(100);
        }
        qWarning("node %d never reached Synced", n + 1);
        return false;
    }

    ConnectionProfile profileOf(int n) const {
        ConnectionProfile p = nodes_[n].server.rootProfile();
        p.database = kDatabase;
        return p;
    }

    // Every node holds the same rows.
    void sameOnEveryNode(const QString &sql, const QString &expected) {
        for (int n = 0; n < 3; ++n) QCOMPARE(one(profileOf(n), sql, true), expected);
    }

private slots:
    void initTestCase() {
        if (!QFile::exists(kProvider)) QSKIP("no cluster library on this machine");
        if (QStandardPaths::findExecutable("mariabackup").isEmpty() &&
            QStandardPaths::findExecutable("mariadb-backup").isEmpty())
            QSKIP("no state-transfer tool (mariadb-backup) on this machine");
        QSet<int> taken;  // a port free a moment ago may be handed out twice
        auto port = [&taken] {
            int p = PrivateServer::freePort();
            while (taken.contains(p)) p = PrivateServer::freePort();
            taken << p;
            return p;
        };
        for (Node &node : nodes_) {
            node.port = port();
            node.groupPort = port();
            node.istPort = port();
            node.sstPort = port();
        }
        QString error;
        QVERIFY2(nodes_[0].server.install(&error), qPrintable(error));
        // The first node alone: the schema, then a clean stop, so that copies of
        // its data join with the same cluster state.
        QVERIFY(startNode(0, true));
        {
            TDM dm(QStringLiteral("cluster-schema"));
            dm.ZConnection1.applyProfile(nodes_[0].server.rootProfile());
            dm.ZConnection1.connect();
            // Only the socket reaches root: nobody else on this machine logs in over TCP.
            dm.ZConnection1.command("delete from mysql.global_priv where host<>'localhost'");
            dm.ZConnection1.command("flush privileges");
            dm.ZConnection1.command(QStringLiteral("create database %1 character set utf8mb4").arg(kDatabase));
            dm.ZConnection1.command(QStringLiteral("use %1").arg(kDatabase));
            SqlScript::run(dm.QTemp, SqlScript::dbFolder() + "/schema.sql");
        }
        nodes_[0].server.stop();
        QVERIFY2(nodes_[1].server.install(&error, &nodes_[0].server), qPrintable(error));
        QVERIFY2(nodes_[2].server.install(&error, &nodes_[0].server), qPrintable(error));
        QVERIFY(startNode(0, true));
        QVERIFY(startNode(1, false));
        QVERIFY(startNode(2, false));
        QCOMPARE(one(nodes_[2].server.rootProfile(), "show status like 'wsrep_cluster_size'"), QString("3"));
    }

    // How often the nodes refused a transaction for a conflict with another
    // node: the retries these tests went through.
    void cleanup() {
        int conflicts = 0;
        for (int n = 0; n < 3; ++n)
            for (const char *v : {"wsrep_local_cert_failures", "wsrep_local_bf_aborts"})
                conflicts += one(profileOf(n), QStringLiteral("show status like '%1'").arg(v)).toInt();
        qInfo("conflicts between nodes so far: %d", conflicts);
    }

    void cleanupTestCase() {
        for (int n = 2; n >= 0; --n) nodes_[n].server.stop();
    }

    // Households: each save is one statement with its number; a conflict with
    // the other node is retried with the next number.
    void householdsSavedOnTwoNodesAtOnce() {
        const int perWorkstation = 200;
        const QStringList errors = Fixture::concurrently(
            2,
            [&](TDM &dm, int w) {
                for (int i = 0; i < perWorkstation; ++i)
                    HouseholdStore::insert(dm, {{"nk", QStringLiteral("KELUARGA %1-%2").arg(w).arg(i)},
                                                {"bis", "BPK"}, {"al", "Jl. Mawar"}, {"tid", QDate(2026, 12, 16)},
                                                {"se", 1}, {"fo", QByteArray("")}, {"un", "cluster"}});
            },
            [&](int w) { return profileOf(w); });
        QCOMPARE(errors.join(" | "), QString());
        const QString n = QString::number(2 * perWorkstation);
        sameOnEveryNode("select count(*) from header_kk", n);
        sameOnEveryNode("select count(distinct nik) from header_kk", n);
        sameOnEveryNode("select max(nik) from header_kk", QStringLiteral("NK-%1").arg(10000 + 2 * perWorkstation - 1));
    }

    // A member and its registration are saved in one transaction; on a cluster
    // the conflict comes at COMMIT, and the whole save runs again.
    void membersSavedInATransactionOnTwoNodesAtOnce() {
        const int perWorkstation = 60;
        const QString nik = one(profileOf(0), "select min(nik) from header_kk");
        QVERIFY(!nik.isEmpty());
        const QStringList errors = Fixture::concurrently(
            2,
            [&](TDM &dm, int w) {
                for (int i = 0; i < perWorkstation; ++i)
                    MemberStore::insert(dm, Fixture::memberValues(nik, QStringLiteral("ANGGOTA %1-%2").arg(w).arg(i)),
                                        QDate(2026, 12, 16));
            },
            [&](int w) { return profileOf(w + 1); });
        QCOMPARE(errors.join(" | "), QString());
        const QString n = QString::number(2 * perWorkstation);
        sameOnEveryNode("select count(distinct nij) from detail_kk", n);
        sameOnEveryNode("select count(distinct no_reg) from registrasi", n);
        sameOnEveryNode("select count(*) from registrasi r join detail_kk d on d.nij=r.nij and d.nik=r.nik", n);
        // The counts kept by the register's triggers: written on the node that
        // saved, carried to the others as rows (no trigger runs twice).
        sameOnEveryNode("select (select count(*) from detail_kk)-(select coalesce(sum(jml),0) from jumlah_jemaat)", "0");
        sameOnEveryNode("select (select count(*) from header_kk)-(select coalesce(sum(jml),0) from jumlah_kk)", "0");
    }
};

QTEST_MAIN(Cluster)
#include "cluster.moc"
