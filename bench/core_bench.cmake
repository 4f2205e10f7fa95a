haulroad_bench(core_bench hr_core)
