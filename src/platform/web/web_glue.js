// The browser's side of the web platform: the canvas, the art, the text in
// the game's fonts, Web Audio, localStorage and the page's own events. The
// C++ side calls these; the page's events call back into the exported
// web_* functions of web_main.cpp. Everything runs on the page's one thread.
mergeInto(LibraryManager.library, {
  $TV__postset: 'TV.init();',
  $TV: {
    canvas: null,
    ctx: null,
    ids: [],
    images: [],     // index -> {img, ready, failed}
    masks: [],      // index -> {w, h, bits} once a tap needed it
    glows: null,     // made in init: a library object holds only plain values
    waiting: 0,     // pictures asked for and still on their way
    redraw: false,  // something arrived that the last frame lacked
    shots: {},
    firstFrameAt: 0,
    missing: false,   // the frame being drawn lacks a picture still on its way
    init: function() {
      Module['trelvane'] = Module['trelvane'] || {};
      TV.glows = new Map();
      TV.layouts = new Map();
      TV.rounding = new Map();
      TV.kerns = new Map();
    },
    scale: function() {
      return [TV.canvas.width / 800, TV.canvas.height / 480];
    },
    // The canvas fills the page; its pixels are the screen's own.
    fit: function() {
      var c = TV.canvas;
      var dpr = window.devicePixelRatio || 1;
      var w = Math.max(1, Math.round(c.clientWidth * dpr));
      var h = Math.max(1, Math.round(c.clientHeight * dpr));
      if (c.width !== w || c.height !== h) {
        c.width = w;
        c.height = h;
        return true;
      }
      return false;
    },
    load: function(i) {
      var e = TV.images[i];
      if (e) return e;
      e = TV.images[i] = {img: new Image(), ready: false, failed: false};
      TV.waiting++;
      e.img.decoding = 'async';
      e.img.onload = function() {
        var done = function() {
          e.ready = true;
          TV.waiting--;
          TV.redraw = true;
        };
        if (e.img.decode) e.img.decode().then(done, done); else done();
      };
      e.img.onerror = function() {
        e.failed = true;
        TV.waiting--;
        console.warn('art: cannot load art/' + TV.ids[i] + '.png');
      };
      e.img.src = 'art/' + TV.ids[i] + '.png';
      return e;
    },
    pixels: function(img) {
      var c = document.createElement('canvas');
      c.width = img.naturalWidth;
      c.height = img.naturalHeight;
      var g = c.getContext('2d', {willReadFrequently: true});
      g.drawImage(img, 0, 0);
      return g.getImageData(0, 0, c.width, c.height);
    },
    // One pass of a box blur of radius r along rows or columns, as the
    // desktop blurs a glow.
    boxBlur: function(a, w, h, r, rows) {
      if (r <= 0) return;
      var lines = rows ? h : w, len = rows ? w : h, step = rows ? 1 : w;
      var inv = 1 / (2 * r + 1);
      var tmp = new Float32Array(len);
      for (var line = 0; line < lines; ++line) {
        var base = rows ? line * w : line;
        for (var i = 0; i < len; ++i) tmp[i] = a[base + i * step];
        var sum = 0;
        for (var k = -r; k <= r; ++k) if (k >= 0 && k < len) sum += tmp[k];
        for (var i = 0; i < len; ++i) {
          a[base + i * step] = sum * inv;
          var out = i - r, inn = i + r + 1;
          if (out >= 0) sum -= tmp[out];
          if (inn < len) sum += tmp[inn];
        }
      }
    },
    glow: function(i, color, opacity, blurX, blurY, strength, quality) {
      var key = i + ':' + color + ':' + opacity + ':' + blurX + ':' + blurY + ':' + strength + ':' + quality;
      var g = TV.glows.get(key);
      if (g) return g;
      var e = TV.images[i];
      if (!e || !e.ready) return null;
      var src = TV.pixels(e.img);
      var rx = Math.max(0, Math.round(blurX)), ry = Math.max(0, Math.round(blurY));
      var passes = Math.min(3, Math.max(1, quality));
      var padX = passes * rx + 1, padY = passes * ry + 1;
      var iw = src.width, ih = src.height, w = iw + 2 * padX, h = ih + 2 * padY;
      var a = new Float32Array(w * h);
      for (var y = 0; y < ih; ++y)
        for (var x = 0; x < iw; ++x) a[(y + padY) * w + x + padX] = src.data[(y * iw + x) * 4 + 3] / 255;
      for (var p = 0; p < passes; ++p) {
        TV.boxBlur(a, w, h, rx, true);
        TV.boxBlur(a, w, h, ry, false);
      }
      var c = document.createElement('canvas');
      c.width = w;
      c.height = h;
      var cx = c.getContext('2d');
      var out = cx.createImageData(w, h);
      var r = (color >> 16) & 255, gr = (color >> 8) & 255, b = color & 255;
      var op = Math.min(1, Math.max(0, opacity)), st = Math.max(0, strength);
      for (var j = 0; j < w * h; ++j) {
        out.data[j * 4] = r;
        out.data[j * 4 + 1] = gr;
        out.data[j * 4 + 2] = b;
        out.data[j * 4 + 3] = Math.round(Math.min(1, a[j] * st) * op * 255);
      }
      cx.putImageData(out, 0, 0);
      g = {canvas: c, padX: padX / 2, padY: padY / 2};
      TV.glows.set(key, g);
      return g;
    },
    face: function(size, bold, serif) {
      return (bold ? 'bold ' : '') + size + 'px ' + (serif ? 'TrelvaneSerif' : 'TrelvaneSans');
    },
    // The desktop's font library sets text at a whole pixel size, each
    // hinted glyph advancing a whole number of pixels, with the font's
    // kerning; text here is set the same way so that it breaks into the same
    // lines and stands in the same place. A line's width for aligning it is
    // kerned; breaking a line goes by the rounded advances alone (unkerned).
    width: function(ctx, font, str, unkerned) {
      var w = unkerned ? 0 : ctx.measureText(str).width;
      for (var ch of str) {
        var key = font + '\u0000' + ch;
        var e = TV.rounding.get(key);
        if (e === undefined) {
          var a = ctx.measureText(ch).width;
          e = [Math.round(a) - a, Math.round(a)];
          TV.rounding.set(key, e);
        }
        w += e[unkerned ? 1 : 0];
      }
      return Math.round(w);
    },
    rounding: null,
    kerns: null,
    // Where each glyph of a line stands, in whole pixels: the rounded
    // advances, and the pair kerning the font asks for.
    positions: function(ctx, font, str) {
      var chars = Array.from(str), xs = [], x = 0, kern = 0, prev = null;
      for (var i = 0; i < chars.length; ++i) {
        var ch = chars[i];
        if (prev !== null) {
          var key = font + '\u0000' + prev + ch;
          var k = TV.kerns.get(key);
          if (k === undefined) {
            k = ctx.measureText(prev + ch).width - ctx.measureText(prev).width - ctx.measureText(ch).width;
            TV.kerns.set(key, k);
          }
          kern += k;
        }
        xs.push(x + Math.round(kern));
        TV.width(ctx, font, ch, true);
        x += TV.rounding.get(font + '\u0000' + ch)[1];
        prev = ch;
      }
      return {chars: chars, xs: xs};
    },
    layouts: null,
    layout: function(ctx, font, text, wrapPx) {
      var key = font + '\u0000' + wrapPx + '\u0000' + text;
      var l = TV.layouts.get(key);
      if (l) return l;
      if (TV.layouts.size > 2000) TV.layouts.clear();  // text seen once (a clock) does not pile up
      var lines = TV.wrap(ctx, font, text, wrapPx);
      l = {lines: lines, widths: lines.map(function(x) { return TV.width(ctx, font, x); }),
           glyphs: lines.map(function(x) { return TV.positions(ctx, font, x); })};
      TV.layouts.set(key, l);
      return l;
    },
    // Lines broken at newlines, then at the last space that fits the width
    // together with the text before it; a word too long for a line is cut
    // where it no longer fits.
    wrap: function(ctx, font, text, width) {
      var out = [];
      var paras = text.split('\n');
      for (var p = 0; p < paras.length; ++p) {
        var rest = paras[p];
        if (width <= 0) { out.push(rest); continue; }
        var pushed = false;
        while (TV.width(ctx, font, rest, true) > width) {
          var cut = -1;
          for (var k = rest.length; k > 0; --k) {
            // The break space itself must fit, as the desktop measures it.
            if (rest[k] === ' ' && TV.width(ctx, font, rest.slice(0, k + 1), true) <= width) { cut = k; break; }
          }
          if (cut > 0) {
            out.push(rest.slice(0, cut));
            var n = cut;
            while (rest[n] === ' ') ++n;
            rest = rest.slice(n);
          } else {
            var k2 = 1;
            while (k2 < rest.length && TV.width(ctx, font, rest.slice(0, k2 + 1), true) <= width) ++k2;
            out.push(rest.slice(0, k2));
            rest = rest.slice(k2);
          }
          pushed = true;
          if (!rest.length) break;
        }
        if (rest.length || !pushed) out.push(rest);
      }
      return out;
    },
  },

  tv_canvas_setup__deps: ['$TV'],
  tv_canvas_setup: function() {
    TV.canvas = document.getElementById('stage');
    TV.ctx = TV.canvas.getContext('2d', {alpha: false});
    TV.fit();
  },

  tv_art_add__deps: ['$TV'],
  tv_art_add: function(index, id) {
    TV.ids[index] = UTF8ToString(id);
  },

  // Every picture asked for now; calls back once all have arrived (or failed).
  tv_art_load_all__deps: ['$TV'],
  tv_art_load_all: function() {
    for (var i = 0; i < TV.ids.length; ++i) TV.load(i);
    var check = function() {
      if (TV.waiting > 0) { setTimeout(check, 20); return; }
      Module['_web_start_scenario']();
    };
    check();
  },

  // Loads the rest of the art in the background, a few at a time, once the
  // first screen is up, so later screens do not wait for their pictures.
  tv_art_prefetch__deps: ['$TV'],
  tv_art_prefetch: function() {
    var next = 0;
    var more = function() {
      while (next < TV.ids.length && TV.waiting < 6) TV.load(next++);
      if (next < TV.ids.length) setTimeout(more, 30);
    };
    setTimeout(more, 100);
  },

  // The tap shape of a picture, from its own alpha (made once, on the first
  // tap that reaches it); 0 while the picture is not here yet.
  tv_art_opaque__deps: ['$TV'],
  tv_art_opaque: function(i, px, py, threshold) {
    var m = TV.masks[i];
    if (!m) {
      var e = TV.load(i);
      if (!e.ready) return 0;
      var d = TV.pixels(e.img);
      var bits = new Uint8Array((d.width * d.height + 7) >> 3);
      for (var j = 0, n = d.width * d.height; j < n; ++j)
        if (d.data[j * 4 + 3] >= threshold) bits[j >> 3] |= 1 << (j & 7);
      m = TV.masks[i] = {w: d.width, h: d.height, bits: bits};
    }
    if (px < 0 || py < 0 || px >= m.w || py >= m.h) return 0;
    var k = py * m.w + px;
    return (m.bits[k >> 3] >> (k & 7)) & 1;
  },

  tv_take_redraw__deps: ['$TV'],
  tv_take_redraw: function() {
    var r = TV.redraw || TV.fit();
    TV.redraw = false;
    return r ? 1 : 0;
  },

  tv_begin__deps: ['$TV'],
  tv_begin: function(sizes) {
    TV.fit();
    var ctx = TV.ctx;
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.globalAlpha = 1;
    ctx.fillStyle = '#000';
    ctx.fillRect(0, 0, TV.canvas.width, TV.canvas.height);
    ctx.imageSmoothingEnabled = true;
    ctx.imageSmoothingQuality = 'high';
    TV.missing = false;
    HEAP32[sizes >> 2] = TV.canvas.width;
    HEAP32[(sizes >> 2) + 1] = TV.canvas.height;
  },

  tv_end__deps: ['$TV'],
  tv_end: function() {
    var t = Module['trelvane'];
    if (!TV.firstFrameAt) {
      TV.firstFrameAt = performance.now();
      t.firstFrameMs = TV.firstFrameAt;
    }
    // The first frame with every picture of the screen in it.
    if (!TV.missing && !t.firstWholeFrameMs) {
      t.firstWholeFrameMs = performance.now();
      console.log('first whole frame presented after ' + Math.round(t.firstWholeFrameMs) + ' ms');
    }
  },

  tv_draw_image__deps: ['$TV'],
  tv_draw_image: function(i, a, b, c, d, tx, ty, w, h, alpha) {
    var e = TV.load(i);
    if (!e.ready) {
      if (!e.failed) TV.missing = true;
      return;
    }
    var s = TV.scale(), ctx = TV.ctx;
    ctx.setTransform(a * s[0], b * s[1], c * s[0], d * s[1], tx * s[0], ty * s[1]);
    ctx.globalAlpha = alpha;
    ctx.drawImage(e.img, 0, 0, w, h);
  },

  tv_draw_glow__deps: ['$TV'],
  tv_draw_glow: function(i, color, opacity, blurX, blurY, strength, quality, a, b, c, d, tx, ty, w, h, alpha) {
    var e = TV.load(i);
    if (!e.ready) {
      if (!e.failed) TV.missing = true;
      return;
    }
    var g = TV.glow(i, color, opacity, blurX, blurY, strength, quality);
    if (!g) return;
    var s = TV.scale(), ctx = TV.ctx;
    ctx.setTransform(a * s[0], b * s[1], c * s[0], d * s[1], tx * s[0], ty * s[1]);
    ctx.globalAlpha = alpha;
    ctx.drawImage(g.canvas, -g.padX, -g.padY, w + 2 * g.padX, h + 2 * g.padY);
  },

  tv_draw_text__deps: ['$TV'],
  tv_draw_text: function(text, size, color, align, bold, serif, bx, by, bw, a, b, c, d, tx, ty, alpha) {
    var str = UTF8ToString(text);
    var s = TV.scale(), ctx = TV.ctx;
    // The pixel size the text really has on the canvas; text that grows (a
    // zooming map) snaps to a few sizes an octave, as on the desktop.
    var want = size * Math.sqrt(Math.abs(a * d - b * c) * s[0] * s[1]);
    var px = want <= 48 ? Math.round(want) : Math.round(Math.pow(2, Math.ceil(Math.log2(want) * 4) / 4));
    if (px < 1) return;
    var k = px / size;  // canvas pixels per local unit
    var wrapPx = bw > 0 ? Math.round(bw * k) : 0;
    var font = TV.face(px, bold, serif);
    ctx.setTransform(a * s[0] / k, b * s[1] / k, c * s[0] / k, d * s[1] / k, tx * s[0], ty * s[1]);
    ctx.globalAlpha = alpha;
    ctx.font = font;
    ctx.textBaseline = 'alphabetic';
    ctx.textAlign = 'left';
    ctx.fillStyle = '#' + (color & 0xffffff).toString(16).padStart(6, '0');
    var m = ctx.measureText('Hg');
    var asc = m.fontBoundingBoxAscent !== undefined ? m.fontBoundingBoxAscent : px * 0.928;
    var desc = m.fontBoundingBoxDescent !== undefined ? m.fontBoundingBoxDescent : px * 0.236;
    // As the desktop's font library rounds them; its glyphs sit a pixel
    // lower on the line than the canvas puts them.
    var ascent = Math.ceil(asc) + 1, skip = Math.ceil(asc + desc);
    var l = TV.layout(ctx, font, str, wrapPx);
    var lines = l.lines, widths = l.widths;
    var blockW = wrapPx > 0 && lines.length > 1 ? wrapPx : Math.max.apply(null, widths);
    var x0 = bx * k;
    if (align === 1) x0 = bx * k + (bw * k - blockW) / 2;
    if (align === 2) x0 = bx * k + bw * k - blockW;
    for (var i = 0; i < lines.length; ++i) {
      var x = x0;
      if (align === 1) x = x0 + Math.floor((blockW - widths[i]) / 2);
      if (align === 2) x = x0 + blockW - widths[i];
      var y = by * k + i * skip + ascent;
      var g = l.glyphs[i];
      for (var j = 0; j < g.chars.length; ++j) if (g.chars[j] !== ' ') ctx.fillText(g.chars[j], x + g.xs[j], y);
    }
  },

  tv_push_clip__deps: ['$TV'],
  tv_push_clip: function(x, y, w, h) {
    var ctx = TV.ctx;
    ctx.save();
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.beginPath();
    ctx.rect(x, y, w, h);
    ctx.clip();
  },

  tv_pop_clip__deps: ['$TV'],
  tv_pop_clip: function() {
    TV.ctx.restore();
  },

  // The canvas as a PNG, kept by name for the page's reader (the test).
  tv_shot__deps: ['$TV'],
  tv_shot: function(name) {
    TV.shots[UTF8ToString(name)] = TV.canvas.toDataURL('image/png');
    Module['trelvane'].shots = TV.shots;
  },

  // --- sound ---
  $TVA: {
    ctx: null,
    buffers: {},  // file -> AudioBuffer, or 'loading' / 'failed'
    playing: [],
    music: null,  // {file, loops, source}
    effects: [],  // the effects' files, fetched as soon as there is sound
    unlock: function() {
      if (!TVA.ctx) {
        var AC = window.AudioContext || window.webkitAudioContext;
        if (!AC) return;
        try { TVA.ctx = new AC(); } catch (e) { return; }
        TVA.effects.forEach(function(f) { TVA.fetch(f, function() {}); });
      }
      if (TVA.ctx.state !== 'running') TVA.ctx.resume().then(TVA.startMusic, function() {});
      else TVA.startMusic();
    },
    fetch: function(file, then) {
      var b = TVA.buffers[file];
      if (b && b !== 'loading' && b !== 'failed') { then(b); return; }
      if (b) return;
      TVA.buffers[file] = 'loading';
      fetch('sound/' + file).then(function(r) {
        if (!r.ok) throw new Error(r.status);
        return r.arrayBuffer();
      }).then(function(data) {
        return new Promise(function(ok, no) { TVA.ctx.decodeAudioData(data, ok, no); });
      }).then(function(buf) {
        TVA.buffers[file] = buf;
        then(buf);
      }, function(e) {
        TVA.buffers[file] = 'failed';
        console.warn('sound: cannot play sound/' + file + ': ' + e);
      });
    },
    play: function(buf, loops) {
      var src = TVA.ctx.createBufferSource();
      src.buffer = buf;
      src.connect(TVA.ctx.destination);
      if (loops > 1) {
        src.loop = true;
        if (loops < 2147483647) src.start(0, 0, buf.duration * loops); else src.start();
      } else {
        src.start();
      }
      TVA.playing.push(src);
      src.onended = function() {
        var k = TVA.playing.indexOf(src);
        if (k >= 0) TVA.playing.splice(k, 1);
      };
      return src;
    },
    startMusic: function() {
      var m = TVA.music;
      if (!m || m.source || !TVA.ctx || TVA.ctx.state !== 'running') return;
      TVA.fetch(m.file, function(buf) {
        if (TVA.music === m && !m.source && TVA.ctx.state === 'running') m.source = TVA.play(buf, m.loops);
      });
    },
  },

  $TVA__postset: "Module['trelvane'] = Module['trelvane'] || {};" +
    "Module['trelvane'].audio = function() { return {context: TVA.ctx ? TVA.ctx.state : 'none'," +
    " music: TVA.music ? TVA.music.file : '', musicSounding: !!(TVA.music && TVA.music.source)}; };",
  tv_audio_unlock__deps: ['$TVA'],
  tv_audio_unlock: function() {
    TVA.unlock();
  },

  tv_audio_known__deps: ['$TVA'],
  tv_audio_known: function(file) {
    TVA.effects.push(UTF8ToString(file));
  },

  tv_audio_effect__deps: ['$TVA'],
  tv_audio_effect: function(file) {
    if (!TVA.ctx || TVA.ctx.state !== 'running') return;
    var f = UTF8ToString(file);
    var b = TVA.buffers[f];
    if (b && b !== 'loading' && b !== 'failed') TVA.play(b, 1);
    else TVA.fetch(f, function() {});  // heard from the next time on
  },

  tv_audio_music__deps: ['$TVA'],
  tv_audio_music: function(file, loops) {
    if (TVA.music && TVA.music.source) try { TVA.music.source.stop(); } catch (e) {}
    TVA.music = {file: UTF8ToString(file), loops: loops, source: null};
    TVA.startMusic();
  },

  tv_audio_stop__deps: ['$TVA'],
  tv_audio_stop: function() {
    TVA.playing.slice().forEach(function(s) { try { s.stop(); } catch (e) {} });
    TVA.playing = [];
    TVA.music = null;
  },

  // --- the save store's files, as localStorage entries ---
  // The entry's text as UTF-8 (the caller frees it), with its length in
  // *length; 0 with -1 when there is no entry, 0 with -2 when the storage
  // cannot be read at all (a private window that forbids it).
  tv_store_get: function(key, length) {
    var v;
    try { v = window.localStorage.getItem(UTF8ToString(key)); } catch (e) { HEAP32[length >> 2] = -2; return 0; }
    if (v === null) { HEAP32[length >> 2] = -1; return 0; }
    var n = lengthBytesUTF8(v);
    var p = _malloc(n + 1);
    stringToUTF8(v, p, n + 1);
    HEAP32[length >> 2] = n;
    return p;
  },

  tv_store_set: function(key, value, length) {
    try {
      window.localStorage.setItem(UTF8ToString(key), UTF8ToString(value, length));
      return 1;
    } catch (e) {
      return 0;
    }
  },

  tv_store_remove: function(key) {
    try { window.localStorage.removeItem(UTF8ToString(key)); return 1; } catch (e) { return 0; }
  },

  // Every entry below a prefix goes: a scenario starts on a fresh install.
  tv_store_clear_prefix: function(prefix) {
    var p = UTF8ToString(prefix);
    try {
      var gone = [];
      for (var i = 0; i < localStorage.length; ++i) {
        var k = localStorage.key(i);
        if (k.indexOf(p) === 0) gone.push(k);
      }
      gone.forEach(function(k) { localStorage.removeItem(k); });
    } catch (e) {}
  },

  // --- the device ---
  tv_online: function() {
    return navigator.onLine === false ? 0 : 1;
  },

  tv_open_link: function(url) {
    window.open(UTF8ToString(url), '_blank', 'noopener');
  },

  tv_page_address: function(file) {
    var a = new URL('pages/' + UTF8ToString(file), document.baseURI).href;
    var n = lengthBytesUTF8(a) + 1;
    var p = _malloc(n);
    stringToUTF8(a, p, n);
    return p;
  },

  tv_keep_awake: function() {
    var ask = function() {
      if (navigator.wakeLock && document.visibilityState === 'visible')
        navigator.wakeLock.request('screen').catch(function() {});
    };
    ask();
    document.addEventListener('visibilitychange', ask);
  },

  // The game asked to leave: a page cannot close itself unless a script
  // opened it, so the screen goes dark and the tab is asked to close.
  tv_leave__deps: ['$TV'],
  tv_leave: function() {
    var ctx = TV.ctx;
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.globalAlpha = 1;
    ctx.fillStyle = '#000';
    ctx.fillRect(0, 0, TV.canvas.width, TV.canvas.height);
    Module['trelvane'].left = true;
    try { window.close(); } catch (e) {}
    // Or back past the page's own history step to where the player came from.
    if (history.state && history.state.trelvane === 'back' && history.length > 2) history.go(-2);
  },

  tv_scenario_text: function() {
    var t = Module['trelvane'].scenarioText;
    if (typeof t !== 'string') return 0;
    var n = lengthBytesUTF8(t) + 1;
    var p = _malloc(n);
    stringToUTF8(t, p, n);
    return p;
  },

  tv_scenario_done: function(code, out, err) {
    var r = {code: code, out: UTF8ToString(out), err: UTF8ToString(err)};
    Module['trelvane'].result = r;
    console.log('scenario finished with exit ' + code);
  },
});
