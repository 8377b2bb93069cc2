// A check of a translated statement list, shared by the translation tests:
// every node's kids match its operator's shape, every I_BFUNCT has one
// I_EFUNCT, and every jump target has exactly one label in its function.
#pragma once

#include <string>

struct stmt;

// The first fault of the list, or "" when there is none.
std::string check_statement_list(const stmt *list);
