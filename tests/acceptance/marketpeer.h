#pragma once
// The market-data provider's stand-in for the quotation commands: the
// loopback SOAP peer of tests/soappeer, served over https with a certificate
// made for the run, and the program's settings pointed at it. Nothing goes
// beyond the loopback.
#include <QString>

namespace acc {

// Starts the stand-in (once per test program run) and points the
// web-service settings of the program at it; false when it could not start.
bool startmarketpeer();
// Stops it; nothing when none runs.
void stopmarketpeer();
// The requests the stand-in received so far.
int marketrequests();

// What the stand-in accepts as the user's identification.
inline const char* marketuser = "trader";
inline const char* marketpassword = "s&<e>'c\"t";

} // namespace acc
