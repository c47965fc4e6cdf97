#pragma once
// A sample of the maker's web server for one machine: the programs list, Ormlet's update
// information and the two pages its addresses lead to, every address on the same server.
#include <QString>

namespace makeupdate {

// What the update check finds in the sample.
enum class Offer {
    Newer,   // a newer Ormlet
    Current, // the running version: nothing to do
    Core,    // newer core components, while the local programs list records an older version
};

struct Version {
    int major = 0, minor = 0, revision = 0;
};

// Writes "programs/zvek_programs.txt", "programs/programs.htm", "programs/ormlet/ormlet.pui"
// and "programs/ormlet/ormlet.htm" under `folder`, with `server` (an address the update check
// accepts) as the address of every page and download. The error text; empty on success.
QString writeSampleTree(const QString& folder, const QString& server, Offer offer, const Version& running);

} // namespace makeupdate
