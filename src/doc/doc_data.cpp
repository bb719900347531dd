#include "doc/doc_data.h"

#include "doc/base_grid_record.h"
#include "host/session.h"

namespace doc {

namespace {

int listenerKey = 0;
bool listening = false;

}  // namespace

DocDataManager& docDataManager() {
  static DocDataManager manager;
  if (!listening) {
    listening = true;
    listenerKey = host::addCloseListener([](host::DocumentId id) { manager.remove(id); });
  }
  return manager;
}

void releaseDocData() {
  DocDataManager& manager = docDataManager();
  host::removeCloseListener(listenerKey);
  listening = false;
  manager.clear();
}

CDocData& DocData() {
  DocDataManager& manager = docDataManager();
  const host::DocumentId id = host::currentDocument();
  const bool fresh = !manager.has(id);
  CDocData& data = manager.DocData(id);
  // A drawing that was given a base grid before it was saved starts from it
  // again when it is opened.
  if (fresh)
    if (std::optional<BaseGrid> stored = ReadBaseGridRecord()) data.grid = *stored;
  return data;
}

void LoadBaseGrid(BaseGrid& grid, RfriSettings& rfri) {
  CDocData& data = DocData();
  grid = withDialogDefaults(data.grid);
  rfri = data.rfri;
}

void StoreBaseGrid(const BaseGrid& grid, const RfriSettings& rfri) {
  CDocData& data = DocData();
  data.grid = grid;
  data.rfri = rfri;
}

}  // namespace doc
