// Tree nodes made zeroed for one test of the matcher and released, with
// whatever states labelling gave them, when the test ends.
#pragma once

#include <cstdlib>
#include <vector>

#include "translate/pcodell.h"

class OwnedNodes {
public:
  OwnedNodes() = default;
  OwnedNodes(const OwnedNodes &) = delete;
  OwnedNodes &operator=(const OwnedNodes &) = delete;
  ~OwnedNodes() {
    for (pcodell_t *p : nodes_) {
      std::free(p->state);
      std::free(p);
    }
  }
  pcodell_t *make(int op, pcodell_t *left = nullptr, pcodell_t *right = nullptr) {
    auto *p = static_cast<pcodell_t *>(std::calloc(1, sizeof(pcodell_t)));
    p->opcode = op;
    p->left = left;
    p->right = right;
    nodes_.push_back(p);
    return p;
  }

private:
  std::vector<pcodell_t *> nodes_;
};
