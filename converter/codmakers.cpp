// Unpacking the records of one COD table block, handing each to a hook.
#include <cstring>

#include "converter/codbytes.h"
#include "converter/codrecords.h"

// Every symbol slot whose length byte is not 0.
void Symbol::maker(const Block &block, void (*hook)(void *, Symbol &), void *target) {
  for (int pos = 0; pos + SIZE <= COD_BLOCK_SIZE; pos += SIZE) {
    if (block.Bytes[pos] == 0)
      continue;
    Symbol record;
    record.unpack(block.Bytes + pos);
    hook(target, record);
  }
}

// The one source name at the start of the block, when it is not empty.
void SourceName::maker(const Block &block, void (*hook)(void *, SourceName &), void *target) {
  if (block.Bytes[0] == 0)
    return;
  SourceName record;
  record.unpack(block.Bytes);
  hook(target, record);
}

// Every line slot whose file number, line or code address is not 0.
void LineInfo::maker(const Block &block, void (*hook)(void *, LineInfo &), void *target) {
  for (int pos = 0; pos + SIZE <= COD_BLOCK_SIZE; pos += SIZE) {
    LineInfo record;
    record.unpack(block.Bytes + pos);
    if (record.FileNum == 0 && record.Line == 0 && record.CodeAddress == 0)
      continue;
    hook(target, record);
  }
}

// Every memory-map slot whose start or last address is not 0.
void MemoryMap::maker(const Block &block, void (*hook)(void *, MemoryMap &), void *target) {
  for (int pos = 0; pos + SIZE <= COD_BLOCK_SIZE; pos += SIZE) {
    MemoryMap record;
    record.unpack(block.Bytes + pos);
    if (record.Start == 0 && record.Last == 0)
      continue;
    hook(target, record);
  }
}

// Long symbols from byte 0 up to a zero length byte or a record that would
// run past the block.
void LongSymbol::maker(const Block &block, void (*hook)(void *, LongSymbol &), void *target) {
  const unsigned char *b = block.Bytes;
  int pos = 0;
  while (pos < COD_BLOCK_SIZE && b[pos] != 0) {
    int n = b[pos];
    if (pos + n + 7 > COD_BLOCK_SIZE)
      break;
    LongSymbol record;
    record.NameLen = static_cast<uint8_t>(n);
    record.Name.assign(reinterpret_cast<const char *>(b + pos + 1), n);
    record.Type = codGet16(b + pos + 1 + n);
    record.Value = static_cast<int32_t>(codGet32BigEndian(b + pos + 3 + n));
    hook(target, record);
    pos += n + 7;
  }
}

// Debug messages from byte 0 up to a zero text length or a record that would
// run past the block.
void DebugMsg::maker(const Block &block, void (*hook)(void *, DebugMsg &), void *target) {
  const unsigned char *b = block.Bytes;
  int pos = 0;
  while (pos + 6 <= COD_BLOCK_SIZE && b[pos + 5] != 0) {
    int n = b[pos + 5];
    if (pos + n + 6 > COD_BLOCK_SIZE)
      break;
    DebugMsg record;
    record.Address = static_cast<int32_t>(codGet32BigEndian(b + pos));
    record.Type = static_cast<char>(b[pos + 4]);
    record.MsgLen = static_cast<uint8_t>(n);
    record.Msg.assign(reinterpret_cast<const char *>(b + pos + 6), n);
    hook(target, record);
    pos += n + 6;
  }
}

// Groups of a local-group block: a "__LOCAL" header starts a group and the
// records after it are its members. Members before the block's first header
// continue the group of the block before and are marked so.
void LocalGroup::maker(const Block &block, void (*hook)(void *, LocalGroup &), void *target) {
  const unsigned char *b = block.Bytes;
  LocalGroup group;
  bool inProgress = false;
  for (int pos = 0; pos + RECORD_SIZE <= COD_BLOCK_SIZE; pos += RECORD_SIZE) {
    const unsigned char *record = b + pos;
    if (record[1] == 0)
      break;
    if (std::memcmp(record + 1, "__LOCAL", 7) == 0) {
      if (inProgress)
        hook(target, group);
      group = LocalGroup(static_cast<int32_t>(codGet32(record + 8)), static_cast<int32_t>(codGet32(record + 12)),
                         {});
      inProgress = true;
    } else {
      if (!inProgress) {
        group = LocalGroup();
        group.cContinued = true;
        inProgress = true;
      }
      Symbol member;
      member.unpack(record);
      group.Members.push_back(member);
    }
  }
  if (inProgress)
    hook(target, group);
}
