haulroad_bench(prefs_bench hr_prefs SQLite::SQLite3)
