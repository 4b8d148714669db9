#pragma once

namespace skyramp {
class Engine;
}

namespace skyramp::content {

struct LevelCatalog;

// Before the driving scene is built: a level or vehicle whose file did not load is never entered.
// NEXT, a random pick or a saved number can each point at a broken level: the run moves on to
// the next level that loads. A broken vehicle is stood in for by one that loads. Either way the
// log and a strip on screen say so; nothing saved is changed but the level number moved on.
void skipUnplayableContent(Engine& engine, const LevelCatalog& catalog);

} // namespace skyramp::content
