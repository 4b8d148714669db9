#pragma once

namespace skyramp::files {

// Called after every committed change to a player file. On the desktop a commit is on disk
// already; in a browser the files live in memory and the page copies them out to its persistent
// storage (IndexedDB), one copy at a time, another following when more changes came in meanwhile.
void persistCommittedFiles();

} // namespace skyramp::files
