// The release of what a pragma record owns.
#include "front/pragma_record.h"

#include <cstdlib>

#include "front/config_info.h"

// Frees a list of configuration choices.
void pragma_free_choices(config_choice *choice) {
  while (choice != nullptr) {
    // The link is read first, because the node holding it is gone after the free.
    config_choice *next = choice->next;
    std::free(choice);
    choice = next;
  }
}

// Frees what a pragma record owns and clears those words.
void pragma_release_record(semval_t *record) {
  std::free(semval_ptr<char>(*record, PRAGMA_W_FILE));
  record->w[PRAGMA_W_FILE] = 0;
  // Word 3 is an owned name for an interrupt and a list for config, but a plain number from 1 to 4
  // for a section, so the kind decides what may be freed.
  switch (record->w[PRAGMA_W_KIND]) {
  case PRAGMA_SECTION:
  case PRAGMA_TMPDATA:
    std::free(semval_ptr<char>(*record, PRAGMA_W_NAME));
    record->w[PRAGMA_W_NAME] = 0;
    break;
  case PRAGMA_INTERRUPT: {
    std::free(semval_ptr<char>(*record, PRAGMA_W_FUNCTION));
    std::free(semval_ptr<char>(*record, PRAGMA_W_NAME));
    auto *item = semval_ptr<pragma_save_item>(*record, PRAGMA_W_SAVE_LIST);
    while (item != nullptr) {
      pragma_save_item *next = item->next;
      // The name goes before its item, which holds the only pointer to it here.
      std::free(item->name);
      std::free(item);
      item = next;
    }
    record->w[PRAGMA_W_FUNCTION] = 0;
    record->w[PRAGMA_W_NAME] = 0;
    record->w[PRAGMA_W_SAVE_LIST] = 0;
    break;
  }
  case PRAGMA_CONFIG:
    pragma_free_choices(semval_ptr<config_choice>(*record, PRAGMA_W_CHOICES));
    // The kind word stays, so a repeated release reaches this case again and must find no list.
    record->w[PRAGMA_W_CHOICES] = 0;
    break;
  }
}
