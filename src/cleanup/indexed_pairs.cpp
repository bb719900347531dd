#include "cleanup/indexed_pairs.h"

#include <algorithm>
#include <memory>
#include <unordered_map>

#include "geom/box.h"
#include "host/curve_shapes.h"

namespace cleanup {

PairCandidates indexedPairs(const std::vector<host::ObjectId>& ids, const std::vector<geom::PointList>& shapes) {
  // Where each selected entity sits in the list (an entity selected twice
  // answers each of its places).
  auto place = std::make_shared<std::unordered_multimap<host::ObjectId, size_t>>();
  place->reserve(ids.size());
  for (size_t k = 0; k < ids.size(); ++k) place->emplace(ids[k], k);
  return [place, &shapes](size_t i) {
    std::vector<size_t> js;
    const std::optional<geom::Box2d> box = geom::boundingBox(shapes[i]);
    if (!box) return js;
    for (host::ObjectId id : host::EntitiesInBox(box->lo, box->hi)) {
      auto [first, last] = place->equal_range(id);
      for (auto it = first; it != last; ++it)
        if (it->second > i) js.push_back(it->second);
    }
    std::sort(js.begin(), js.end());
    return js;
  };
}

}  // namespace cleanup
