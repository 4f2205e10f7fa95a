// The cost of a committed preference write next to the bare SQLite upsert it is built on,
// and of a read from memory.
//
// Compare BM_PrefsSetInt with BM_RawUpsert/normal: same file layout, WAL, synchronous=NORMAL,
// one prepared upsert per write. BM_RawUpsert/full shows what synchronous=FULL would cost.
// Disk timings drift with what else the machine does, so compare them interleaved:
//   prefs_bench --benchmark_repetitions=10 --benchmark_enable_random_interleaving=true
//               --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <sqlite3.h>
#include <string>

#include "platform/prefs/prefs.h"

namespace {

class BenchDir {
  public:
    BenchDir() {
        char pattern[] = "/tmp/haulroad-prefs-bench-XXXXXX";
        const char* made = mkdtemp(pattern);
        path_ = made != nullptr ? made : "/tmp";
    }
    ~BenchDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

void BM_PrefsSetInt(benchmark::State& state) {
    BenchDir dir;
    auto prefs = engine::Prefs::open(dir.path(), nullptr);
    if (!prefs->persistent()) {
        state.SkipWithError("store did not open");
        return;
    }
    std::int32_t cash = 0;
    for (auto _ : state)
        prefs->setInt("PLAYER_CASH", ++cash);
}
BENCHMARK(BM_PrefsSetInt);

// The same table and statement as the store, without the store around them.
void BM_RawUpsert(benchmark::State& state) {
    const bool full = state.range(0) != 0;
    state.SetLabel(full ? "synchronous=FULL" : "synchronous=NORMAL");
    BenchDir dir;
    const std::string path = dir.path() + "/raw.sqlite3";
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    sqlite3_exec(db, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr);
    sqlite3_exec(db, full ? "PRAGMA synchronous = FULL" : "PRAGMA synchronous = NORMAL", nullptr,
                 nullptr, nullptr);
    sqlite3_exec(db,
                 "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL CHECK (kind "
                 "IN ('int', 'float', 'string')), value) WITHOUT ROWID",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* upsert = nullptr;
    if (sqlite3_prepare_v3(
            db,
            "INSERT INTO prefs(key, kind, value) VALUES (?1, ?2, ?3) ON "
            "CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
            -1, SQLITE_PREPARE_PERSISTENT, &upsert, nullptr) != SQLITE_OK) {
        state.SkipWithError(sqlite3_errmsg(db));
        sqlite3_close(db);
        return;
    }
    int cash = 0;
    for (auto _ : state) {
        sqlite3_bind_text(upsert, 1, "PLAYER_CASH", 11, SQLITE_STATIC);
        sqlite3_bind_text(upsert, 2, "int", 3, SQLITE_STATIC);
        sqlite3_bind_int(upsert, 3, ++cash);
        if (sqlite3_step(upsert) != SQLITE_DONE) state.SkipWithError(sqlite3_errmsg(db));
        sqlite3_reset(upsert);
        sqlite3_clear_bindings(upsert);
    }
    sqlite3_finalize(upsert);
    sqlite3_close(db);
}
BENCHMARK(BM_RawUpsert)->ArgName("full")->Arg(0)->Arg(1);

// The store's own work on a write (memory map, change check), without the file.
void BM_PrefsSetIntMemoryOnly(benchmark::State& state) {
    auto prefs = engine::Prefs::inMemory();
    std::int32_t cash = 0;
    for (auto _ : state)
        prefs->setInt("PLAYER_CASH", ++cash);
}
BENCHMARK(BM_PrefsSetIntMemoryOnly);

// A read as the game does it: a store holding about as many keys as a played-through save.
void BM_PrefsGetInt(benchmark::State& state) {
    auto prefs = engine::Prefs::inMemory();
    for (int i = 0; i < 200; ++i)
        prefs->setInt("key" + std::to_string(i), i);
    prefs->setInt("PLAYER_CASH", 5000);
    for (auto _ : state)
        benchmark::DoNotOptimize(prefs->getInt("PLAYER_CASH"));
}
BENCHMARK(BM_PrefsGetInt);

} // namespace

BENCHMARK_MAIN();
