// Fuzz target of the converter's COFF reader (both layouts) and of the
// conversion to COD: any input ends in a model or a reported failure without
// a crash or a huge allocation, a fatal name lookup ends through the
// reporter's exit hook, a model that was read keeps its invariants and can
// be copied, and a model that converts can be numbered and packed into
// blocks in memory.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "converter/coff2cod.h"
#include "converter/coffmodel.h"
#include "converter/error.h"

// Stops the run when an invariant of the model is broken.
static void s_check(bool holds, const char *what) {
  if (!holds) {
    std::fprintf(stderr, "model invariant broken: %s\n", what);
    std::abort();
  }
}

// Converts a model without listing, numbers the COD model's blocks and
// packs every table as the writer would.
static void s_convert(Coff &model) {
  Coff2Cod converter;
  Cod *cod = converter.transform(model, 0, true);
  if (cod == nullptr)
    return;
  s_check(cod->cDirectories.size() == cod->cRawData.size() && cod->cRawData.size() == cod->cMemoryMaps.size() &&
              cod->cMemoryMaps.size() == cod->cLineInfos.size(),
          "directory lists differ in length");
  cod->preWrite();
  std::vector<Block> blocks;
  for (const auto &rawData : cod->cRawData)
    Cod::makeRawDataBlockList(rawData, blocks);
  for (const auto &maps : cod->cMemoryMaps)
    makeBlockList(maps, blocks);
  makeBlockList(cod->cSymbols, blocks);
  makeBlockList(cod->cSourceNames, blocks);
  Cod::makeLongSymbolBlockList(cod->cLongSymbols, blocks);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  Error::reset();
  Error::setExitHook(Error::throwOnTerminate);
  std::FILE *file = std::tmpfile();
  if (file == nullptr)
    return 0;
  if (size != 0)
    std::fwrite(data, 1, size, file);
  try {
    std::unique_ptr<Coff> model(Coff::make(file, 0, "fuzz.cof"));
    if (model) {
      s_check(model->cSymbol.size() == model->cAuxType.size(), "symbol and kind lists differ");
      s_check(model->cSymbol.size() <= model->cFileHdr.f_nsyms, "more symbols than the header counts");
      for (const auto &[number, name] : model->cScnNum)
        s_check(model->cScnHdr.count(name) == 1, "a numbered section without header");
      Coff copy(*model);
      for (size_t i = 0; i < copy.cSymbol.size(); ++i) {
        if (copy.cAuxType[i] == 0)
          Coff::getName(copy.cSymbol[i], copy.cStringTable);
        else if (copy.cAuxType[i] == AUX_FILE)
          Coff::getName(coff_aux_get<aux_file>(copy.cSymbol[i]), copy.cStringTable);
      }
      s_convert(*model);
    }
  } catch (const Error::Terminated &) {
    // a name missing from the string table ends the run
  }
  std::fclose(file);
  return 0;
}
