#pragma once
// The large generated congregation the benchmarks run on: generated once by
// tirona-demo (built beside the benchmarks) into its own database on the
// server of TIRONA_TEST_SOCKET, and reused while it holds that many households.
#include <QCoreApplication>
#include <QProcess>
#include <cstdio>

#include "core/connection.h"
#include "core/dm.h"
#include "core/query.h"
#include "core/scratch.h"
#include "support/fixture.h"
#include "support/netproxy.h"

namespace Bench {

inline ConnectionProfile profile(const QString &database) {
    ConnectionProfile p = Fixture::profile();
    p.database = database;
    return p;
}

// With TIRONA_BENCH_PORT set to the server's TCP port, `where` is pointed at
// a delaying proxy in front of it (TIRONA_BENCH_RTT ms round trip, 20 by
// default), as a workstation across the network sees the server; returns the
// proxy (nullptr without TIRONA_BENCH_PORT).
inline NetProxy *throughProxy(ConnectionProfile &where) {
    const quint16 serverPort = quint16(qEnvironmentVariableIntValue("TIRONA_BENCH_PORT"));
    if (!serverPort) return nullptr;
    const int rtt = qEnvironmentVariableIsSet("TIRONA_BENCH_RTT") ? qEnvironmentVariableIntValue("TIRONA_BENCH_RTT") : 20;
    auto *proxy = new NetProxy(serverPort, rtt / 2);
    proxy->start();
    where.socket.clear();
    where.host = "127.0.0.1";
    where.port = proxy->port();
    std::printf("through the delaying proxy: %d ms round trip\n", rtt);
    return proxy;
}

inline void ensureCongregation(const QString &database, int households) {
    const ConnectionProfile p = profile(database);
    {
        TDM probe("bench-probe");
        ConnectionProfile server = p;
        server.database.clear();
        probe.ZConnection1.applyProfile(server);
        probe.ZConnection1.connect();
        // The scratch schema the logins of the benchmarks make their tables in.
        probe.QTemp.clear();
        probe.QTemp.add("create database if not exists " + Scratch::quoted(Scratch::schemaOf(database)) +
                        " character set utf8mb4 collate utf8mb4_unicode_ci");
        probe.QTemp.execute();
        probe.QTemp.clear();
        probe.QTemp.add(
            "select count(*) as n from information_schema.tables where table_schema=:db and "
            "table_name='header_kk'");
        probe.QTemp.param("db").setText(database);
        probe.QTemp.open();
        if (probe.QTemp.field("n").asInteger() > 0) {
            probe.QTemp.clear();
            probe.QTemp.add("select count(*) as n from " + database + ".header_kk");
            probe.QTemp.open();
            if (probe.QTemp.field("n").asInteger() == households) return;
        }
    }
    const QString tool = QCoreApplication::applicationDirPath() + "/../tools/tirona-demo";
    QStringList args{"--create", "--clear", "--households", QString::number(households),
                     "--seed",   "7",       "--database",   database,
                     "--user",   p.user};
    if (!p.socket.isEmpty())
        args << "--socket" << p.socket;
    else
        args << "--host" << p.host << "--port" << QString::number(p.port);
    std::printf("generating %d households with %s ...\n", households, qPrintable(tool));
    std::fflush(stdout);
    QProcess gen;
    if (!p.password.isEmpty()) {
        // Through the environment, not the command line other accounts can read.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("TIRONA_DB_PASSWORD", p.password);
        gen.setProcessEnvironment(env);
    }
    gen.setProcessChannelMode(QProcess::ForwardedChannels);
    gen.start(tool, args);
    if (!gen.waitForFinished(600000) || gen.exitCode() != 0) qFatal("tirona-demo failed (build it first)");
}

}  // namespace Bench
