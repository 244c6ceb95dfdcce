#pragma once

#include <QByteArray>
#include <QStringList>

#include <functional>

namespace quorvel::bench {

/// A group of figures. Defining one at namespace scope adds it to quorvel-bench.
struct Section {
    Section(const char* name, std::function<void()> measure);
};

/// One row of the table: our value beside that of a peer measured in the same run, or beside a fixed limit.
struct Figure {
    enum class Aim { atMost, atLeast };

    QString name;
    double ours = 0;
    QString peerName;
    double peer = 0;
    QString unit = "s";
    double aimedRatio = 1; ///< ours / peer
    Aim aim = Aim::atMost;
};

void reportHeading();
void report(const Figure& figure);

/// The least wall time of several runs: the one that the rest of the machine disturbed least.
double secondsFor(const std::function<void()>& work, int runs = 3);

/// Runs a program to its end and gives its standard output. Throws when it fails.
QByteArray outputOf(const QString& program, const QStringList& arguments);

/// The least wall time of a program whose output goes to a file. Throws when it fails.
double secondsFor(const QString& program, const QStringList& arguments, int runs = 3);

/// The path of a program that was built beside this one.
QString builtProgram(const QString& name);

} // namespace quorvel::bench
