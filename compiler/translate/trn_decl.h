// What the declaration files of the translator share among themselves: the
// type builder's word checks and the definitions of structures, unions and
// enumerations.
#pragma once

#include <cstdint>

struct enumeratorhl;
struct sue_def_t;
struct type_t;
struct typehl;

// Whether a declarator word may follow in a type builder's state.
int sTransitionOk(int state, int32_t kind);
// Applies one base word (char .. long) to a basic node.
void sAddTypename(type_t *node, int32_t kind);
// Defines a structure (kind 0) or union (kind 1) from its member words.
sue_def_t *sDefineSUEtype(uint32_t kind, typehl *members, int32_t line, const char *file);
// Frees a structure or union definition that no tag holds: its member
// records and their names (the member types are shared and stay).
void sFreeSUEdefinition(sue_def_t *definition);
// Defines an enumeration from its enumerators.
sue_def_t *sDefineEnum(enumeratorhl *enumerators, int32_t line, const char *file);
