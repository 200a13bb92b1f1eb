// The functions of web_glue.js, as the C++ side of the web platform calls
// them. Numbers cross as doubles and ints; text as UTF-8 pointers.
#pragma once

#include <cstdint>

extern "C" {
void tv_canvas_setup();
void tv_art_add(int index, const char* id);
void tv_art_load_all();
void tv_art_prefetch();
int tv_art_opaque(int index, int px, int py, int threshold);
// Nonzero makes tick() draw even when the stage's picture stamp has not changed.
int tv_take_redraw();

// The caller presets two ints to 800 and 480 and reads the canvas width and height back from them.
void tv_begin(int32_t* sizes);
void tv_end();
// The values a to ty are the image's transform to the stage; w and h are baked pixels halved, so a
// 200-pixel picture is 100 wide.
void tv_draw_image(int index, double a, double b, double c, double d, double tx, double ty, double w,
                   double h, double alpha);
void tv_draw_glow(int index, uint32_t color, double opacity, double blurX, double blurY, double strength,
                  int quality, double a, double b, double c, double d, double tx, double ty, double w,
                  double h, double alpha);
// An align of 1 is centre, 2 is right and 0 covers the rest.
void tv_draw_text(const char* text, double size, uint32_t color, int align, int bold, int serif, double bx,
                  double by, double bw, double a, double b, double c, double d, double tx, double ty,
                  double alpha);
void tv_push_clip(int x, int y, int w, int h);
void tv_pop_clip();
void tv_shot(const char* name);

void tv_audio_unlock();
void tv_audio_known(const char* file);
void tv_audio_effect(const char* file);
void tv_audio_music(const char* file, int loops);
void tv_audio_stop();

// The caller frees the result. A length of -1 means no such entry, and another negative length or
// a null result is a failed read.
char* tv_store_get(const char* key, int32_t* length);
int tv_store_set(const char* key, const char* value, int length);
int tv_store_remove(const char* key);
void tv_store_clear_prefix(const char* prefix);

int tv_online();
void tv_open_link(const char* url);
char* tv_page_address(const char* file);
void tv_keep_awake();
void tv_leave();
char* tv_scenario_text();
void tv_scenario_done(int code, const char* out, const char* err);
}
