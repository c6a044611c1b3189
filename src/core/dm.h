#pragma once
#include <QString>

#include "core/connection.h"
#include "core/query.h"

// The data module: the workstation's connection `ZConnection1`, the named
// statement objects every screen shares, and the session values (current user
// name, workstation number). The program has one; a test may open a second to
// play a second workstation.
class TDM {
public:
    explicit TDM(const QString &connectionName = QStringLiteral("tirona"));

    TConnection ZConnection1;

    // General purpose.
    TQuery Q1, Q2, Q3, Q4, Q5, Q6, Q7, Q8, Q9, Q10, Q11, Q12;
    TQuery QTemp, QTemp2, QTemp3, QTemp4;
    // Named roles.
    TQuery QAkses, QUser, QCreateTable, QTimeOut, QReport;
    TQuery QRepIM, QRepIS, QRepIP, QRepIY, QRepIG;
    TQuery QMPAGTemp, QRandomMajelis, QVote, QTimerVote, QMonitoring, QDelete, QWJUmum;
    TQuery QTimer, QTimer2, QTimer3, QTimer5, QTimer6, QTimer7, QTimer8, QTimer9;
    TQuery QImport, QCheck, QUltah, QAkun, QKas, QK1, QK2, QK3, QK4, QK5;
    TQuery QSek, QSek1, QSek2, QBend, QBend1;
    // The running-number helper's own (Numbering), so that reading the
    // highest number never replaces rows a screen holds.
    TQuery QNumbering;

    // Session values.
    QString userName;      // the current user name, written into every `username` column
    int workstation = 0;   // this workstation's number, suffix of its scratch tables

    // Applies the profile from the settings file (read now) and connects.
    void applyProfileFromSettings();

    // The key that identifies this workstation: [workstation] key from the
    // settings when set, else the machine's id with the operating-system
    // user, so that two desktop sessions on one terminal server (or two
    // users of one machine) are two workstations with their own scratch
    // tables. Tests set it directly.
    QString workstationKey;
    static QString defaultWorkstationKey();
    // Registers the workstation key (once) and sets `workstation` to its number.
    int registerWorkstation();

    // A scratch table as statements name it: the base followed by the
    // workstation number, in the scratch schema of the connection's database
    // (`tirona_scratch`.mpag_detail_temp_3).
    QString scratch(const QString &base) const;
    // The scratch schema of the connection's database ("tirona_scratch").
    QString scratchSchema() const;

private:
    TQuery QSession;  // the data module's own bookkeeping (workstation registry)
};
