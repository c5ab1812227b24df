// The row images of the lists of pages: a report separator, a report folder,
// a report as it was delivered and a report changed since. The placeholder
// and the entries of the other lists use the images every list shares
// (CListViewBase::NewEntryIcon, CListViewBase::EntryIcon).
#pragma once

#include <QIcon>

QIcon SeparatorIcon();
QIcon FolderIcon();
QIcon DeliveredReportIcon();
QIcon ChangedReportIcon();
