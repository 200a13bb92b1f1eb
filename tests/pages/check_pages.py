#!/usr/bin/env python3
"""Checks the pages the build made for the game to open in the browser.

usage: check_pages.py PAGES_DIR WALKTHROUGH_MD

Each page must be whole: well-formed (it parses as XML), titled, self-contained
(every picture inlined as a data: URI of the kind it claims, nothing fetched
from elsewhere) and with every in-page link landing on a heading. The
walkthrough must carry every heading and every screenshot of WALKTHROUGH_MD,
or, while that file does not exist, point to the README. The credits must
name the fonts, the libraries with their licences and the game's synthesizer.
"""
import base64
import os
import re
import sys
import xml.etree.ElementTree as ET

SIGNATURES = {
    "image/png": lambda b: b.startswith(b"\x89PNG\r\n\x1a\n"),
    "image/jpeg": lambda b: b.startswith(b"\xff\xd8"),
    "image/gif": lambda b: b.startswith(b"GIF8"),
    "image/webp": lambda b: b[:4] == b"RIFF" and b[8:12] == b"WEBP",
    "image/svg+xml": lambda b: b"<svg" in b[:4096],
}

problems = []


def problem(page, text):
    problems.append(f"{page}: {text}")


def text_of(element):
    return " ".join("".join(element.itertext()).split())


def check_whole(name, path):
    if not os.path.isfile(path):
        problem(name, "missing")
        return None
    try:
        root = ET.parse(path).getroot()
    except ET.ParseError as e:
        problem(name, f"not well-formed: {e}")
        return None
    if root.tag != "html" or not root.get("lang"):
        problem(name, "the root is not <html lang=...>")
    title = root.find("head/title")
    if title is None or not text_of(title):
        problem(name, "no title")
    if root.find("head/meta[@charset='utf-8']") is None:
        problem(name, "no utf-8 charset")
    main = root.find("body/main")
    if main is None or main.find("h1") is None:
        problem(name, "no <main> with a top heading")
    for tag in ("script", "link", "iframe", "object"):
        if root.find(f".//{tag}") is not None:
            problem(name, f"has a <{tag}>")
    for img in root.iter("img"):
        src = img.get("src", "")
        m = re.fullmatch(r"data:([a-z+/]+);base64,([A-Za-z0-9+/=]+)", src)
        if not m:
            problem(name, f"a picture is not inlined: {src[:60]}")
            continue
        try:
            data = base64.b64decode(m.group(2), validate=True)
        except ValueError:
            problem(name, "a picture's base64 is damaged")
            continue
        check = SIGNATURES.get(m.group(1))
        if check is None or not check(data):
            problem(name, f"a picture is not the {m.group(1)} it claims to be")
        if not img.get("alt"):
            problem(name, "a picture has no words for who cannot see it")
    ids = {e.get("id") for e in root.iter() if e.get("id")}
    for a in root.iter("a"):
        href = a.get("href", "")
        if href.startswith("#") and href[1:] not in ids:
            problem(name, f"the link {href} lands nowhere")
    if root.find(".//*[@class='missing-image']") is not None:
        problem(name, "a picture could not be found when the page was made")
    return root


def markdown_headings_and_pictures(md):
    headings, pictures, fenced = [], 0, False
    for line in md.splitlines():
        if line.lstrip().startswith(("```", "~~~")):
            fenced = not fenced
            continue
        if fenced:
            continue
        m = re.match(r"\s{0,3}(#{1,6})\s+(.*?)\s*#*\s*$", line)
        if m:
            headings.append(re.sub(r"[*_`]", "", m.group(2)))
        pictures += len(re.findall(r"!\[[^\]]*\]\(", line))
    return headings, pictures


def main():
    pages_dir, walkthrough_md = sys.argv[1], sys.argv[2]

    walk = check_whole("walkthrough.html", os.path.join(pages_dir, "walkthrough.html"))
    if walk is not None:
        shown = " ".join(text_of(h) for tag in ("h1", "h2", "h3", "h4", "h5", "h6") for h in walk.iter(tag))
        if os.path.isfile(walkthrough_md):
            with open(walkthrough_md, encoding="utf-8") as f:
                headings, pictures = markdown_headings_and_pictures(f.read())
            for h in headings:
                if " ".join(h.split()) not in shown:
                    problem("walkthrough.html", f"the heading '{h}' is not on the page")
            found = len(list(walk.iter("img")))
            if found != pictures:
                problem("walkthrough.html", f"{pictures} screenshots in the walkthrough, {found} on the page")
        elif "README" not in text_of(walk):
            problem("walkthrough.html", "with no walkthrough written, the page must point to the README")

    credits = check_whole("credits.html", os.path.join(pages_dir, "credits.html"))
    if credits is not None:
        said = text_of(credits)
        for word in ("DejaVu", "SDL2", "SDL2_image", "SDL2_ttf", "SDL2_mixer", "nlohmann", "GoogleTest",
                     "synthesizer", "zlib licence", "MIT licence", "BSD 3-clause", "Bitstream Vera"):
            if word not in said:
                problem("credits.html", f"does not name {word}")

    for p in problems:
        print(p, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
