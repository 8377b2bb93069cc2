// The block-graph checker of the optimizer's tests: after building blocks
// or after any pass, a function's blocks must form a sound graph.
#pragma once

#include <string>
#include <vector>

struct basic_block;

// The faults of a function's block list, one line each (empty when sound):
// successor and predecessor sets that do not mirror each other or hold a
// block twice or a block outside the list; edges that do not follow from
// each block's last element (a branch's target, the next block after a
// conditional branch or a fall-through, the exit block after a return,
// nothing after the exit block); chains that are not cut at the blocks'
// boundaries or whose links disagree; a label or an empty block.
std::vector<std::string> check_block_graph(const basic_block *blocks);
