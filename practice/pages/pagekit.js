/* Shared helpers of the question pages: text decoding, safe HTML and the look. */
var PageKit = (function () {
  "use strict";

  // Stored texts carry placeholders for quotes and line breaks.
  function decodeText(text) {
    return String(text == null ? "" : text)
      .split("(velkorkejiA)").join("'")
      .split("(velkorkejiB)").join("\"")
      .split("velkor0001").join("\n")
      .split("velkor002").join("\n");
  }

  // Question texts are HTML from the question bank. They are parsed in an inert
  // document and rebuilt from a small set of layout tags, so that nothing in them
  // can ever run as script or reach the network.
  var KEEP_TAGS = " P BR B I U S STRONG EM SPAN DIV FONT SUB SUP SMALL BIG STRIKE CENTER PRE BLOCKQUOTE " +
    "TABLE THEAD TBODY TFOOT TR TD TH CAPTION COLGROUP COL UL OL LI HR H1 H2 H3 H4 H5 H6 IMG ";
  var DROP_TAGS = " SCRIPT STYLE IFRAME FRAME FRAMESET OBJECT EMBED APPLET NOSCRIPT TEMPLATE SVG MATH " +
    "TITLE HEAD META LINK BASE FORM INPUT BUTTON TEXTAREA SELECT OPTION AUDIO VIDEO SOURCE CANVAS ";
  var KEEP_ATTRS = " align valign width height border cellpadding cellspacing colspan rowspan color size " +
    "face bgcolor alt title ";

  function has(list, name) {
    return list.indexOf(" " + name + " ") >= 0;
  }

  // An image is kept only from the page's own folder (or inline data): its
  // address is resolved as the browser resolves it, escapes and ".." included.
  var pageFolder = new URL(".", document.baseURI).href;

  function imageSource(src) {
    var s = String(src).trim();
    if (/^data:image\//i.test(s)) return s;
    var resolved;
    try {
      resolved = new URL(s, document.baseURI);
    } catch (e) {
      return null;
    }
    resolved.search = "";
    resolved.hash = "";
    return resolved.href.indexOf(pageFolder) === 0 ? resolved.href : null;
  }

  // Question texts keep only the look of their text: colours, fonts, alignment
  // and the spacing of their own boxes. Nothing that places a box, layers it,
  // transforms it or loads anything. The style is read as the browser parsed
  // it, so that no spelling or escape of a property or value gets through.
  var LENGTH = /^(\d*\.?\d+([a-z]+|%)?|[a-z]+(-[a-z]+)*)$/i;
  var WORDS = /^[a-z]+(-[a-z]+)*( [a-z]+(-[a-z]+)*)*$/i;
  var COLOUR = /^(#[0-9a-f]{3,8}|[a-z]+|rgba?\([0-9., %]+\))$/i;
  var FONT_NAMES = /^[^()\\;{}]*$/;
  var STYLE_RULES = {
    "color": COLOUR, "background-color": COLOUR,
    "font-family": FONT_NAMES, "font-size": LENGTH, "font-style": WORDS, "font-weight": LENGTH,
    "text-align": WORDS, "text-decoration-line": WORDS, "text-indent": LENGTH, "vertical-align": LENGTH,
    "line-height": LENGTH, "white-space": WORDS, "width": LENGTH, "border-collapse": WORDS
  };
  ["top", "right", "bottom", "left"].forEach(function (side) {
    STYLE_RULES["margin-" + side] = LENGTH;
    STYLE_RULES["padding-" + side] = LENGTH;
    STYLE_RULES["border-" + side + "-width"] = LENGTH;
    STYLE_RULES["border-" + side + "-style"] = WORDS;
    STYLE_RULES["border-" + side + "-color"] = COLOUR;
  });

  function copyStyle(from, to) {
    var style = from.style;
    if (!style) return;
    for (var property in STYLE_RULES) {
      var value = style.getPropertyValue(property).trim();
      if (value && STYLE_RULES[property].test(value)) to.style.setProperty(property, value);
    }
  }

  function copyAttributes(from, to) {
    for (var i = 0; i < from.attributes.length; i++) {
      var name = from.attributes[i].name.toLowerCase();
      var value = from.attributes[i].value;
      if (has(KEEP_ATTRS, name)) {
        to.setAttribute(name, value);
      } else if (name === "style") {
        copyStyle(from, to);
      } else if (name === "src" && to.tagName === "IMG") {
        var source = imageSource(value);
        if (source) to.setAttribute("src", source);
      }
    }
  }

  function cleanChildren(from, to) {
    for (var node = from.firstChild; node; node = node.nextSibling) {
      if (node.nodeType === 3) {
        to.appendChild(document.createTextNode(node.nodeValue));
      } else if (node.nodeType === 1) {
        var tag = node.tagName.toUpperCase();
        if (has(DROP_TAGS, tag)) continue;
        if (has(KEEP_TAGS, tag)) {
          var copy = document.createElement(tag);
          copyAttributes(node, copy);
          cleanChildren(node, copy);
          to.appendChild(copy);
        } else {
          cleanChildren(node, to);
        }
      }
    }
  }

  // A template's content is inert: nothing parsed into it runs or loads. One
  // template serves every text, which costs far less than a parsed document each.
  var parser = document.createElement("template");

  // A fragment of safe nodes for a stored HTML text (placeholders decoded).
  function htmlFragment(html) {
    parser.innerHTML = decodeText(html).replace(/\r?\n/g, "<br>");
    var fragment = document.createDocumentFragment();
    cleanChildren(parser.content, fragment);
    parser.innerHTML = "";
    return fragment;
  }

  // A box that holds question text keeps all of it inside (pages.css).
  var TEXT_BOX = "question-text";

  function setHtml(element, html) {
    element.textContent = "";
    element.classList.add(TEXT_BOX);
    element.appendChild(htmlFragment(html));
  }

  function make(tag, className, text) {
    var element = document.createElement(tag);
    if (className) element.className = className;
    if (text != null) element.textContent = text;
    return element;
  }

  // "宋体" is often not installed: the list falls back to the CJK fonts that are.
  var FALLBACK_FONTS = "\"宋体\", SimSun, \"WenQuanYi Micro Hei\", \"Noto Sans CJK SC\", \"Noto Serif CJK SC\", " +
    "\"Droid Sans Fallback\", sans-serif";

  function setFontFamily(name) {
    var clean = String(name == null ? "" : name).replace(/["\\;{}]/g, "").trim();
    document.documentElement.style.fontFamily = clean ? "\"" + clean + "\", " + FALLBACK_FONTS : FALLBACK_FONTS;
  }

  function setFontSize(size) {
    var n = parseFloat(size);
    if (isFinite(n) && n >= 6 && n <= 96) document.documentElement.style.fontSize = n + "px";
  }

  function setBackground(colour) {
    var c = String(colour == null ? "" : colour).trim();
    if (c && CSS.supports("color", c)) document.body.style.backgroundColor = c;
  }

  // The choices of a question as the question page offers them: the options
  // of its JsonStr, or for a true-or-false question without any, its two.
  function parseOptions(question) {
    var options = [];
    try {
      var parsed = typeof question.JsonStr === "string" ? (question.JsonStr ? JSON.parse(question.JsonStr) : null)
                                                         : question.JsonStr;
      if (parsed && Array.isArray(parsed.options)) options = parsed.options;
    } catch (e) {
      options = [];
    }
    if (options.length === 0 && String(question.TypeNo == null ? "" : question.TypeNo) === "3")
      options = [{ key: "A", text: "正确" }, { key: "B", text: "错误" }];
    return options;
  }

  // The choices as a list to read, each its key and text.
  function optionList(question) {
    var list = make("ul", "options");
    parseOptions(question).forEach(function (option) {
      var row = make("li", "option " + TEXT_BOX);
      row.appendChild(make("span", "key", String(option.key == null ? "" : option.key).toUpperCase() + "."));
      var text = make("span", "text");
      setHtml(text, option.text);
      row.appendChild(text);
      list.appendChild(row);
    });
    return list;
  }

  // A question and its SonList as nested parts: title, reference answer and
  // working, with the choices under the title when the page asks for them.
  // Pages differ in whether the title and working arrive encoded, so they pass
  // the function that turns those into HTML.
  function showPart(parent, q, className, html, withOptions) {
    var part = make("div", className);
    var title = make("div", "title");
    setHtml(title, html(q.TitleHTML));
    part.appendChild(title);
    if (withOptions) part.appendChild(optionList(q));
    if (q.rightAnswer) {
      var answer = make("div", "answer");
      answer.appendChild(make("span", "label", "参考答案："));
      answer.appendChild(document.createTextNode(decodeText(q.rightAnswer)));
      part.appendChild(answer);
    }
    if (q.Thinking) {
      var thinking = make("div", "thinking " + TEXT_BOX);
      thinking.appendChild(make("span", "label", "解题思路："));
      var text = make("span");
      setHtml(text, html(q.Thinking));
      thinking.appendChild(text);
      part.appendChild(thinking);
    }
    parent.appendChild(part);
    return part;
  }

  function showQuestion(root, question, html, withOptions) {
    root.textContent = "";
    if (!question) return;
    var top = showPart(root, question, "part", html, withOptions);
    var sons = question.SonList || [];
    for (var i = 0; i < sons.length; i++) showPart(top, sons[i], "part sub", html, withOptions);
  }

  return {
    TEXT_BOX: TEXT_BOX,
    decodeText: decodeText,
    htmlFragment: htmlFragment,
    setHtml: setHtml,
    make: make,
    parseOptions: parseOptions,
    setFontFamily: setFontFamily,
    setFontSize: setFontSize,
    setBackground: setBackground,
    showQuestion: showQuestion
  };
})();
