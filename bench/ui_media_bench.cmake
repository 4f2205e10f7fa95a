haulroad_bench(ui_media_bench hr_ui hr_media)
