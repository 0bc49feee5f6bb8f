#!/usr/bin/env python3
"""Writes OneLevelupPage.json, the page over the scene while the one-key upgrade runs. Edit the layout here
and rerun."""
from make_hud_pages import Doc, img, stretch, write


def one_levelup_page():
    d = Doc()
    # A clear sheet that keeps taps off the scene while the run lasts.
    close_bg = d.obj("@_btnCloseBg", stretch(), [img([0, 0, 0, 0.01]), {"type": "Button"}])
    # The camera frames the zone being upgraded inside this rectangle: the middle of the screen.
    focus = d.obj("@_rectCameraFocusArea", {"anchorMin": [0, 0], "anchorMax": [1, 1], "anchoredPosition": [0, 0],
                                            "sizeDelta": [-200, -600]}, [])
    root = d.obj("OneLevelupPage", stretch(), [{"type": "Canvas"}, {"type": "CanvasGroup"},
                                               {"type": "GraphicRaycaster"},
                                               {"type": "OneLevelupPage", "LayerName": "Normal"}],
                 [close_bg, focus])
    d.resolve(root)
    write("OneLevelupPage", "b7e2c4a1-5d93-4f0e-8c61-2a9f3e7d1b54", root)


if __name__ == "__main__":
    one_levelup_page()
