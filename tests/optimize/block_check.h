// The block-graph helpers of the optimizer's tests: the checker (after
// building blocks or after any pass, a function's blocks must form a sound
// graph) and a maker of bare block lists.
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

// `count` empty blocks numbered 0..count-1 and linked in that order, with
// no edges and no code; opt_free_basic_blocks(front) frees them.
std::vector<basic_block *> bare_block_list(int count);
