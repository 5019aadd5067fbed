/*
 * Keeps the number of prints under way on the page itself, as a dynamic property, along with a
 * mark that the page was left behind. The end() that takes the count of a left-behind page to zero
 * schedules its deletion.
 */
#include "browser/PrintKeepAlive.h"

#include <QWebEnginePage>

namespace {

constexpr char InFlight[] = "yfPrintsInFlight";
constexpr char LeftBehind[] = "yfLeftBehind";

} // namespace

void PrintKeepAlive::begin(QWebEnginePage* page)
{
    page->setProperty(InFlight, page->property(InFlight).toInt() + 1);
}

void PrintKeepAlive::end(QWebEnginePage* page)
{
    const int left = page->property(InFlight).toInt() - 1;
    page->setProperty(InFlight, left);
    // Only a page that was left behind is deleted here.
    if (left <= 0 && page->property(LeftBehind).toBool())
        page->deleteLater();
}

bool PrintKeepAlive::isUnderWay(const QWebEnginePage* page)
{
    return page->property(InFlight).toInt() > 0;
}

bool PrintKeepAlive::leaveBehind(QWebEnginePage* page, QObject* keeper)
{
    if (!isUnderWay(page))
        return false;
    page->setProperty(LeftBehind, true);
    page->setParent(keeper);
    return true;
}
