#pragma once
// The data-file choosers: choosedataset for the data modules (keep the set
// in use, filter by module, check and open the chosen set, empty files,
// companion names, read-only test, safety copy) and the older choosefile,
// which also chooses bitmap and web-service files.
#include <QString>
#include <functional>

namespace services {

// The filters of the file dialog, F1..F11 (index 1..11).
QString dialogfilter(int number);

// On return a set is chosen and open, or keepset is "n/a" (the set in use
// is kept), or abortflag is "O". dialogbusy is "n" whatever the path.
void choosedataset();
// initdir: the dialog's first folder; an empty one becomes the stored
// data-file folder, in the caller's variable too.
void choosefile(QString& initdir);
// Asks whether to go on with the set in use; keepset "n/a" on Yes.
void keepdataset();
// The base-name check: namerefused "O" when the user refused a name ending
// in 2, 3, 4 or 5.
void checkfname();
// Where a chosen .soa path goes (the web-service client's soapath), installed
// by the web-service client.
std::function<void(const QString&)>& soapathhook();

} // namespace services
