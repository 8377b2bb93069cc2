// Small COD files made by the writer: one window with every table, two
// windows with a gap, and a file with only a directory and code.
#include "cod_samples.h"

#include <cstdio>
#include <unistd.h>

#include "converter/cod.h"

namespace {

// A model of `directories` windows, each with its three lists.
Cod s_model(int directories) {
  Cod cod;
  for (int k = 0; k < directories; ++k) {
    cod.cDirectories.emplace_back();
    cod.cDirectories.back().HighAddr = static_cast<uint16_t>(k);
    cod.cLineInfos.emplace_back();
    cod.cMemoryMaps.emplace_back();
    cod.cRawData.emplace_back();
  }
  cod.cDirectories[0].setVersion("KRCOD 4.35");
  cod.cDirectories[0].setProcessor("QX5170");
  return cod;
}

// A code block of counting bytes.
Block s_code(int seed) {
  Block block;
  for (int i = 0; i < COD_BLOCK_SIZE; ++i)
    block.Bytes[i] = static_cast<unsigned char>(seed + i);
  return block;
}

// The bytes the writer produces for a model.
std::string s_image(Cod &cod) {
  char name[] = "/tmp/kr-cod-sample-XXXXXX";
  int fd = mkstemp(name);
  if (fd < 0)
    return "";
  close(fd);
  cod.setFileName(name);
  cod.preWrite();
  std::string bytes;
  if (cod.write()) {
    if (std::FILE *file = std::fopen(name, "rb")) {
      char chunk[4096];
      std::size_t got;
      while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0)
        bytes.append(chunk, got);
      std::fclose(file);
    }
  }
  unlink(name);
  return bytes;
}

} // namespace

std::vector<std::pair<std::string, std::string>> cod_sample_images() {
  std::vector<std::pair<std::string, std::string>> images;

  Cod full = s_model(1);
  full.cRawData[0][0] = s_code(0);
  for (int i = 0; i < 3; ++i)
    full.cSymbols.emplace_back("s" + std::to_string(i), 46 + i % 2, i);
  full.cSourceNames.emplace_back("main.c");
  full.cLineInfos[0].emplace_back(0, 0x80, 1, 0);
  full.cLineInfos[0].emplace_back(0, 0x90, 2, 0);
  full.cMemoryMaps[0].emplace_back(0, 0x1FF);
  full.cLongSymbols.emplace_back("a_long_symbol", 46, 0x10203);
  full.cLocalGroups.emplace_back(0, 4, std::list<Symbol>{Symbol("i", 137, 1), Symbol("j", 137, 2)});
  full.cDebugMsgs.emplace_back(4, 'a', 3, "msg");
  images.emplace_back("full.cod", s_image(full));

  Cod windows = s_model(3);
  windows.cRawData[0][1] = s_code(1);
  windows.cRawData[2][127] = s_code(2);
  windows.cLineInfos[2].emplace_back(0, 0x80, 9, 0x7E00);
  windows.cMemoryMaps[0].emplace_back(0x200, 0x3FF);
  windows.cMemoryMaps[2].emplace_back(static_cast<int16_t>(0xFE00), static_cast<int16_t>(0xFFFF));
  windows.cSourceNames.emplace_back("a.c");
  images.emplace_back("windows.cod", s_image(windows));

  Cod bare = s_model(1);
  bare.cRawData[0][0] = s_code(3);
  images.emplace_back("bare.cod", s_image(bare));
  return images;
}
