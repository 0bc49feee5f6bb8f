"""The frame every phone page wears: two close buttons, Home, Back, the clock, the background, and the rects the
page grows out of its app icon with. `frame` returns the frame object; `frame_clips` the page root's close clips."""
from make_hud_pages import img, text, at, stretch
from make_message_pages import ENTER_CLIP, EXIT_CLIP

FRAME_GREY = [0.5, 0.5, 0.55, 1]


def _button(d, name, rect, caption, key):
    return d.obj(name, rect, [dict(img(FRAME_GREY), key=key + ".img"), {"type": "Button", "key": key + ".btn"}],
                 [d.obj("Label", stretch(), [text(caption, 26)])], key=key)


def frame(d, k, btn_index=-1):
    comp = {"type": "PhoneUI", "key": k + "phone",
            "PhoneCloseBtn": {"@comp": k + "close.btn"}, "PhoneCloseBtn2": {"@comp": k + "close2.btn"},
            "PhoneHomeBtn": {"@comp": k + "home.btn"}, "PhoneBackBtn": {"@comp": k + "back.btn"},
            "TimeCountText": {"@comp": k + "clock"}, "PhoneBGImage": {"@comp": k + "bg"},
            "AnimationRootRect": {"@rect": k + "animRoot"}, "IcomImageRect": {"@rect": k + "icon"},
            "WhiteImageRect": {"@rect": k + "white"}, "PhoneBtnIndex": btn_index}
    return d.obj("PhoneUI", stretch(), [comp], [
        d.obj("PhoneBGImage", stretch(), [dict(img([1, 1, 1, 0], False), key=k + "bg")]),
        d.obj("AnimationRootRect", stretch(), [], [
            d.obj("WhiteImageRect", stretch(), [img([1, 1, 1, 0], False)], key=k + "white")], key=k + "animRoot"),
        d.obj("IcomImageRect", at(0, 0, 120, 120), [img([1, 1, 1, 0], False)], key=k + "icon"),
        # The frame's bottom bar: the clock reads dark on a light strip over any page.
        d.obj("StatusBar", at(-400, -760, 170, 56), [img([0.95, 0.95, 0.97, 1], False)], [
            d.obj("TimeCountText", stretch(), [text("08:00", 28, key=k + "clock", color=(0.1, 0.1, 0.12, 1))])]),
        _button(d, "PhoneBackBtn", at(-440, 760, 110, 80), "<", k + "back"),
        _button(d, "PhoneCloseBtn", at(440, -760, 90, 70), "X", k + "close"),
        _button(d, "PhoneCloseBtn2", at(-190, -760, 180, 60), "Close", k + "close2"),
        _button(d, "PhoneHomeBtn", at(0, -760, 110, 60), "Home", k + "home"),
    ], key=k + "phoneObj")


def backdrop(d, color):
    """A phone app fills the screen: its own colour under its panel, so no page below shows round it."""
    return d.obj("AppBackdrop", stretch(), [img(color, False)])


def frame_clips():
    """Closing through Close or Home plays the page's own clip of that name."""
    return {"type": "SimpleAnimation", "Clips": [{"PlayName": "ClosePage", "Clip": EXIT_CLIP},
                                                 {"PlayName": "PhoneClose", "Clip": EXIT_CLIP},
                                                 {"PlayName": "CloseToMenu", "Clip": EXIT_CLIP}]}
