/*
 * Sums the proportional set size of a process tree on Linux. processTree maps every numeric /proc
 * entry to its parent, read from its stat line, then walks that map down from the given pid.
 * processPssKiB reads the Pss line of each member's smaps_rollup. A process that cannot be read
 * counts as 0 KiB.
 */
#include "MemoryUse.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QList>

namespace {

QList<qint64> processTree(qint64 pid)
{
    QHash<qint64, QList<qint64>> children;
    for (const QString& entry : QDir(u"/proc"_qs).entryList(QDir::Dirs)) {
        bool numeric = false;
        const qint64 child = entry.toLongLong(&numeric);
        if (!numeric)
            continue;
        QFile stat(u"/proc/%1/stat"_qs.arg(child));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray text = stat.readAll();
        // The command name may hold spaces: the fields go on after its closing parenthesis.
        const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
        // After the parenthesis, field 0 is the state and field 1 the parent pid.
        children[fields.value(1).toLongLong()].append(child);
    }
    QList<qint64> tree;
    QList<qint64> pending{pid};
    while (!pending.isEmpty()) {
        const qint64 next = pending.takeLast();
        tree << next;
        pending += children.value(next);
    }
    return tree;
}

} // namespace

qint64 processPssKiB(qint64 pid)
{
    QFile rollup(u"/proc/%1/smaps_rollup"_qs.arg(pid));
    if (!rollup.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : rollup.readAll().split('\n')) {
        if (line.startsWith("Pss:"))
            return line.mid(4).trimmed().split(' ').value(0).toLongLong();
    }
    return 0;
}

qint64 processTreePssKiB(qint64 pid)
{
    qint64 total = 0;
    for (qint64 member : processTree(pid))
        total += processPssKiB(member);
    return total;
}
