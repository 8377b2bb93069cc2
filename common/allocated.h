// The check every C-style allocation of the toolchain goes through.
#pragma once

#include <new>

// The block an allocation returned. Memory that ran out ends the run like
// every exhausted allocation (std::bad_alloc): the compilers' abort point
// releases what the compilation holds and then posts fatal message 101.
template <typename T> T *allocated(T *block) {
  if (block == nullptr)
    throw std::bad_alloc();
  return block;
}
