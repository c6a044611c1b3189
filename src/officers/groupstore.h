#pragma once
// The council groups without widgets: the random grouping of the active
// elders and deacons into a number of groups, through the workstation's two
// shuffle lists.
#include <functional>

class TDM;

namespace CouncilGroups {

// Progress of the grouping: (done, of) as the gauge shows it.
using Progress = std::function<void(int done, int of)>;

// Replaces every group assignment: the active elders in an order the
// database draws at random are dealt out to groups 1, 2, ..., `groups`, 1,
// 2, ...; then the active deacons the same way, again from group 1. Both
// shuffle lists are emptied before and after, so a run that failed half-way
// leaves nothing behind for the next. Throws DbError when a statement fails
// (what was written until then stays).
void shuffle(TDM &dm, int groups, const Progress &progress = {});

// The group (1 upward) of the `index`-th member dealt (from 0).
inline int dealtGroup(int index, int groups) {
    return index % groups + 1;
}

}  // namespace CouncilGroups
