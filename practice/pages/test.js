/* The question page of the practice window.
 *
 * The program fills the page with Load(), asks it to grade with PiYue() and reads
 * the grading from mySuperData. Everything the learner does is reported by
 * navigating to a command address "cmd*QCID=<id>#cmd=<command>#arg=<value>";
 * the program cancels that navigation, so the page stays.
 */

// The grading as JSON text: one object per answerable question, in page order.
var mySuperData = "[]";

var TYPE_NAMES = {
  "1": "单选题", "2": "多选题", "3": "判断题", "4": "不定项选择题",
  "9": "不定项选择题", "11": "计算分析题", "28": "综合题", "27": "实务操作题"
};
var COMPOSITE_TYPES = ["9", "11", "28"];
var CHINESE_NUMBERS = "一二三四五六七八九十";

var page = {
  items: [],      // answerable questions (ordinary, sub-questions, operation questions), in page order
  itemsById: {},
  blocks: {},     // top-level question records by QCID
  sections: {},   // section records by BID
  queue: [],      // section and question records in page order; drawn up to `next`
  next: 0,
  run: 0,         // counts the Load calls, so that drawing planned for an earlier one stops
  firstScreenDone: false,
  graded: false,
  locked: false
};

function report(qcid, command, argument) {
  window.location.href = "cmd*QCID=" + qcid + "#cmd=" + command + "#arg=" + argument;
}

/* ---- building the page ---- */

function sectionNumber(index) {
  if (index < 10) return CHINESE_NUMBERS.charAt(index);
  if (index < 20) return "十" + (index === 10 ? "" : CHINESE_NUMBERS.charAt(index - 11));
  return String(index + 1);
}

function textOf(value) {
  return value == null ? "" : String(value);
}

// Option keys as a set: upper case, no separators, in key order.
function normalizeKeys(text) {
  var keys = textOf(text).toUpperCase().replace(/[^A-Z]/g, "").split("");
  keys = keys.filter(function (key, i) { return keys.indexOf(key) === i; });
  return keys.sort().join("");
}

function difficultyStars(level) {
  var n = Math.max(0, Math.min(5, parseInt(level, 10) || 0));
  return n ? "★★★★★".slice(0, n) + "☆☆☆☆☆".slice(0, 5 - n) : "";
}

function sectionHead(section, index) {
  var head = PageKit.make("div", "section-head");
  head.id = "sec_" + textOf(section.BID);
  head.appendChild(PageKit.make("span", "section-title",
    sectionNumber(index) + "、" + PageKit.decodeText(section.TypeName)));
  head.appendChild(PageKit.make("span", "section-count", "（共" + (section.List || []).length + "题）"));
  if (textOf(section.Desc)) {
    var desc = PageKit.make("div", "section-desc");
    PageKit.setHtml(desc, section.Desc);
    head.appendChild(desc);
  }
  return head;
}

function toolButton(text, onClick) {
  var button = PageKit.make("button", "tool", text);
  button.type = "button";
  button.addEventListener("click", onClick);
  return button;
}

function questionHead(question, number, block) {
  var qcid = textOf(question.QCID);
  var head = PageKit.make("div", "question-head");
  head.appendChild(PageKit.make("span", "q-number", number + "."));
  head.appendChild(PageKit.make("span", "q-type", "[" + (TYPE_NAMES[textOf(question.TypeNo)] || "题目") + "]"));
  head.appendChild(PageKit.make("span", "q-level", difficultyStars(question.Difficulty)));
  var tools = PageKit.make("span", "q-tools");

  block.favourite = textOf(question.CollRecord) !== "" && textOf(question.CollRecord) !== "0";
  var favButton = toolButton("", function () {
    block.favourite = !block.favourite;
    showFavourite(block, favButton);
    report(qcid, "shoucang", block.favourite ? "1" : "0");
  });
  showFavourite(block, favButton);
  block.noteButton = toolButton("", function () { report(qcid, "biji", ""); });
  showNote(block.noteButton, block.hasNote);
  tools.appendChild(favButton);
  tools.appendChild(block.noteButton);
  tools.appendChild(toolButton("纠错", function () { report(qcid, "CuoTiFanKui", ""); }));
  head.appendChild(tools);
  return head;
}

function showFavourite(block, button) {
  button.textContent = block.favourite ? "★ 已收藏" : "☆ 收藏";
  button.classList.toggle("on", block.favourite);
}

function showNote(button, hasNote) {
  button.textContent = hasNote ? "查看笔记" : "添加笔记";
  button.classList.toggle("on", hasNote);
}

function optionRow(item, option) {
  var key = textOf(option.key).toUpperCase();
  var row = PageKit.make("li", "option");
  var input = document.createElement("input");
  input.type = item.multiple ? "checkbox" : "radio";
  input.name = "answer_" + item.id;
  input.value = key;
  input.addEventListener("change", function () { answerChanged(item); });
  row.appendChild(input);
  row.appendChild(PageKit.make("span", "key", key + "."));
  var text = PageKit.make("span", "text");
  PageKit.setHtml(text, option.text);
  row.appendChild(text);
  row.addEventListener("click", function (event) {
    if (event.target !== input && !input.disabled) input.click();
  });
  item.rows.push(row);
  item.inputs.push(input);
  return row;
}

function answerBox(item, question) {
  var box = PageKit.make("div", "answer-box");
  var line = PageKit.make("div", "answer-line");
  var right = PageKit.make("span", "");
  right.appendChild(document.createTextNode("正确答案："));
  right.appendChild(PageKit.make("span", "right-answer", answerText(item, item.right)));
  line.appendChild(right);
  item.verdict = PageKit.make("span", "verdict");
  line.appendChild(item.verdict);
  box.appendChild(line);
  if (textOf(question.Thinking)) {
    var analysis = PageKit.make("div", "analysis " + PageKit.TEXT_BOX);
    analysis.appendChild(PageKit.make("span", "analysis-title", "解析："));
    analysis.appendChild(PageKit.htmlFragment(question.Thinking));
    box.appendChild(analysis);
  }
  return box;
}

// How an answer is shown: the option keys, or the option text for true/false.
function answerText(item, keys) {
  if (!keys) return "未作答";
  if (item.type === "3") {
    for (var i = 0; i < item.options.length; i++)
      if (textOf(item.options[i].key).toUpperCase() === keys)
        return PageKit.decodeText(item.options[i].text).replace(/<[^>]*>/g, "");
  }
  return keys;
}

// The data of one answerable question. The page keeps the answer here, so that
// grading and mySuperData never depend on whether the question is drawn yet.
function newItem(question, parentId, owner) {
  var type = textOf(question.TypeNo);
  var item = {
    id: textOf(question.QCID), type: type, parentId: parentId, owner: owner, question: question,
    element: null, right: normalizeKeys(question.rightAnswer), options: PageKit.parseOptions(question),
    multiple: type === "2" || type === "4", operation: type === "27",
    inputs: [], rows: [], answer: "", result: "0",
    storedAnswer: PageKit.decodeText(question.doAnswer), storedResult: textOf(question.RorW)
  };
  page.items.push(item);
  page.itemsById[item.id] = item;
  return item;
}

// One answerable question: its stem, options and the (hidden) answer box.
function renderItem(item, container, label) {
  var element = PageKit.make("div", "item");
  element.id = "q_" + item.id;
  element.dataset.qcid = item.id;
  item.element = element;
  var stem = PageKit.make("div", "stem " + PageKit.TEXT_BOX);
  if (label) stem.appendChild(PageKit.make("span", "sub-label", label));
  stem.appendChild(PageKit.htmlFragment(item.question.TitleHTML));
  element.appendChild(stem);
  var list = PageKit.make("ul", "options");
  item.options.forEach(function (option) { list.appendChild(optionRow(item, option)); });
  element.appendChild(list);
  element.appendChild(answerBox(item, item.question));
  container.appendChild(element);
  showItemState(item);
}

function renderOperation(item, block) {
  item.element = block;
  var stem = PageKit.make("div", "stem " + PageKit.TEXT_BOX);
  stem.appendChild(PageKit.htmlFragment(item.question.TitleHTML));
  block.appendChild(stem);
  var bar = PageKit.make("div", "operation");
  item.startButton = PageKit.make("button", "start-button", "开始答题");
  item.startButton.type = "button";
  item.startButton.disabled = page.locked;
  item.startButton.addEventListener("click", function () { report(item.id, "ActionStart", ""); });
  bar.appendChild(item.startButton);
  bar.appendChild(PageKit.make("span", "operation-hint", "在会计信息系统中完成操作，完成后返回本窗口。"));
  block.appendChild(bar);
}

// A top-level question as data: its record and its answerable questions, in page order.
function planQuestion(question, number) {
  var qcid = textOf(question.QCID);
  var type = textOf(question.TypeNo);
  var record = {
    kind: "question", question: question, number: number, element: null, items: [],
    favourite: textOf(question.CollRecord) !== "" && textOf(question.CollRecord) !== "0",
    hasNote: textOf(question.Record) !== ""
  };
  page.blocks[qcid] = record;
  var sons = Array.isArray(question.SonList) ? question.SonList : [];
  record.composite = sons.length > 0 || COMPOSITE_TYPES.indexOf(type) >= 0;
  if (record.composite)
    sons.forEach(function (son) { record.items.push(newItem(son, qcid, record)); });
  else
    record.items.push(newItem(question, "", record));
  page.queue.push(record);
}

function planSection(section, index) {
  var record = { kind: "section", section: section, index: index, element: null };
  var bid = textOf(section.BID);
  if (!page.sections.hasOwnProperty(bid)) page.sections[bid] = record;
  page.queue.push(record);
}

function renderQuestion(record, container) {
  var question = record.question;
  var qcid = textOf(question.QCID);
  var block = PageKit.make("div", "question");
  block.id = "top_" + qcid;
  block.dataset.qcid = qcid;
  record.element = block;
  block.appendChild(questionHead(question, record.number, record));
  if (record.composite) {
    var material = PageKit.make("div", "material " + PageKit.TEXT_BOX);
    material.appendChild(PageKit.htmlFragment(question.TitleHTML));
    block.appendChild(material);
    record.items.forEach(function (item, i) { renderItem(item, block, "(" + (i + 1) + ")"); });
  } else if (record.items[0].operation) {
    renderOperation(record.items[0], block);
  } else {
    renderItem(record.items[0], block, "");
  }
  container.appendChild(block);
}

/* ---- drawing the page: what is on screen first, the rest in slices ---- */

// Questions drawn before Load returns: more than a screen holds at any font size
// the settings offer. The rest follows in slices short enough that the page
// stays responsive while they are drawn.
var FIRST_SCREEN = 20;
var SLICE_MS = 12;

// A question drawn after the first screen is laid out only once it comes near
// the screen (test.css): the first screen is painted at once and in full.
function renderNext() {
  var record = page.queue[page.next++];
  var paper = document.getElementById("paper");
  if (record.kind === "section") {
    record.element = sectionHead(record.section, record.index);
    paper.appendChild(record.element);
  } else {
    renderQuestion(record, paper);
    if (page.firstScreenDone) record.element.classList.add("later");
  }
  return record;
}

// The rest is drawn a slice per frame, each after the frame is painted, so that
// scrolling and answering never wait for it. A page that draws no frames (a
// hidden one) goes on by a timer.
function renderRestLater() {
  var run = page.run;
  var slice = function () {
    if (run !== page.run) return;
    var end = performance.now() + SLICE_MS;
    while (page.next < page.queue.length && performance.now() < end) renderNext();
    if (page.next < page.queue.length) afterNextFrame();
  };
  var afterNextFrame = function () {
    var started = false;
    var start = function () {
      if (started || run !== page.run) return;
      started = true;
      setTimeout(slice, 0);
    };
    requestAnimationFrame(start);
    setTimeout(start, 100);
  };
  afterNextFrame();
}

// Draws the next screen's worth of questions (with the sections among them).
function renderScreen() {
  for (var drawn = 0; drawn < FIRST_SCREEN && page.next < page.queue.length; )
    if (renderNext().kind === "question") drawn++;
}

// Draws up to and including the record, and a screen beyond it, so that the page
// can scroll it to the top.
function renderThrough(record) {
  while (!record.element && page.next < page.queue.length) renderNext();
  renderScreen();
}

/* ---- answering and grading ---- */

function currentAnswer(item) {
  var keys = "";
  item.inputs.forEach(function (input) { if (input.checked) keys += input.value; });
  return normalizeKeys(keys);
}

function markChosen(item) {
  item.inputs.forEach(function (input, i) { item.rows[i].classList.toggle("chosen", input.checked); });
}

function answerChanged(item) {
  if (page.graded) return;
  item.answer = currentAnswer(item);
  markChosen(item);
  report(item.id, "NowAnswer", item.answer ? "1" : "0");
}

// The answer the options can hold: keys without an option are dropped, and a
// single choice keeps the last key given.
function answerAmongOptions(item, keys) {
  var chosen = "";
  item.options.forEach(function (option) {
    var key = textOf(option.key).toUpperCase();
    if (keys.indexOf(key) < 0) return;
    chosen = item.multiple ? chosen + key : key;
  });
  return normalizeKeys(chosen);
}

function setAnswer(item, keys) {
  item.answer = answerAmongOptions(item, keys);
  showChosen(item);
}

function showChosen(item) {
  item.inputs.forEach(function (input) { input.checked = item.answer.indexOf(input.value) >= 0; });
  markChosen(item);
}

// A question drawn after its answer, lock or grading changed shows them all the same.
function showItemState(item) {
  showChosen(item);
  item.inputs.forEach(function (input) { input.disabled = page.locked; });
  if (page.graded) showResult(item);
}

function showResult(item) {
  item.rows.forEach(function (row, i) {
    var key = item.inputs[i].value;
    row.classList.toggle("right-key", item.right.indexOf(key) >= 0);
    row.classList.toggle("wrong-key", item.right.indexOf(key) < 0);
  });
  if (!item.verdict) return;
  var texts = { "1": "回答正确", "2": "回答错误", "0": "未作答" };
  var classes = { "1": "right", "2": "wrong", "0": "none" };
  item.verdict.textContent = item.result === "0" ? texts["0"]
                                                  : "你的答案：" + answerText(item, item.answer) + "　" + texts[item.result];
  item.verdict.className = "verdict " + classes[item.result];
}

function gradeItem(item) {
  if (item.operation) return;
  item.result = !item.answer ? "0" : (item.answer === item.right ? "1" : "2");
}

function superData() {
  return JSON.stringify(page.items.map(function (item) {
    var done = !item.operation && item.answer !== "";
    return { type: item.type, ID: item.id, IsDo: done ? "1" : "0",
             AnsROrW: item.operation ? "0" : item.result, Answer: item.operation ? "" : item.answer };
  }));
}

function lock(locked) {
  page.locked = locked;
  document.body.classList.toggle("locked", locked);
  page.items.forEach(function (item) {
    item.inputs.forEach(function (input) { input.disabled = locked; });
    if (item.startButton) item.startButton.disabled = locked;
  });
}

function showGraded() {
  page.graded = true;
  page.items.forEach(showResult);
  document.body.classList.add("graded");
  AllDisplay("block");
  lock(true);
  mySuperData = superData();
}

// A review run opens graded, with the stored answers and results.
function showStoredResults() {
  page.items.forEach(function (item) {
    if (item.operation) return;
    setAnswer(item, normalizeKeys(item.storedAnswer));
    item.result = item.storedResult === "1" || item.storedResult === "2" ? item.storedResult : "0";
    if (!item.answer) item.result = "0";
  });
  showGraded();
}

/* ---- functions the program calls ---- */

function Load(sections, isWX) {
  page.run++;
  document.getElementById("paper").textContent = "";
  page.items = [];
  page.itemsById = {};
  page.blocks = {};
  page.sections = {};
  page.queue = [];
  page.next = 0;
  ReRead();
  var number = 0;
  (Array.isArray(sections) ? sections : []).forEach(function (section, index) {
    planSection(section, index);
    (section.List || []).forEach(function (question) { planQuestion(question, ++number); });
  });
  if (String(isWX) === "1") showStoredResults();
  page.firstScreenDone = false;
  renderScreen();
  page.firstScreenDone = true;
  if (page.next < page.queue.length) renderRestLater();
}

// 0: the learner hands in; 1: the exam time is up (shown, but not reported).
function PiYue(timeUp) {
  page.items.forEach(gradeItem);
  showGraded();
  if (String(timeUp) === "1") {
    document.getElementById("notice").hidden = false;
    document.body.classList.add("time-up");
    return;
  }
  report("", "piyue", String(timeUp));
}

function ReRead() {
  page.items.forEach(function (item) { setAnswer(item, ""); });
  takeBackGrading();
  window.scrollTo(0, 0);
}

// A grading that could not be stored is taken back: the answers stay as the
// learner gave them, open to be handed in again.
function UnGrade() {
  takeBackGrading();
}

function takeBackGrading() {
  page.graded = false;
  page.items.forEach(function (item) {
    item.result = "0";
    item.rows.forEach(function (row) { row.classList.remove("right-key", "wrong-key"); });
    if (item.verdict) item.verdict.textContent = "";
  });
  document.body.classList.remove("graded");
  document.getElementById("notice").hidden = true;
  document.body.classList.remove("time-up");
  AllDisplay("none");
  lock(false);
  mySuperData = "[]";
}

function AllDisplay(display) {
  document.body.classList.toggle("show-answers", display === "block");
}

// Questions off screen are laid out with an estimated height until they come
// near (test.css). The blocks around the target are laid out for real before the
// jump, so that none of them changes its height as it comes into view and moves
// the target away from the top.
function layOutAround(element) {
  var block = element.closest(".question, .section-head") || element;
  var reach = 2 * window.innerHeight;
  var mark = function (node, step) {
    for (var covered = 0; node && covered < reach; node = node[step]) {
      node.classList.add("laid-out");
      covered += node.getBoundingClientRect().height;
    }
  };
  mark(block, "nextElementSibling");
  mark(block.previousElementSibling, "previousElementSibling");
}

function scrollToElement(element) {
  if (!element) return;
  layOutAround(element);
  element.scrollIntoView({ block: "start" });
}

function locationGo(qcid) {
  var block = page.blocks[qcid];
  var item = page.itemsById[qcid];
  var owner = block || (item && item.owner);
  if (owner) renderThrough(owner);
  scrollToElement(block ? block.element : document.getElementById("q_" + qcid));
  report(qcid, "locationGo", "");
}

function locationBIDGo(bid) {
  var section = page.sections[String(bid)];
  if (section) renderThrough(section);
  scrollToElement(document.getElementById("sec_" + bid));
  report("", "locationBIDGo", bid);
}

function IsBiJiNull(qcid, hasNote) {
  var block = page.blocks[qcid];
  if (!block) return;
  block.hasNote = String(hasNote) === "1";
  if (block.noteButton) showNote(block.noteButton, block.hasNote);
}

function setfontSize(size) {
  PageKit.setFontSize(size);
}

function SetFontFamily(name) {
  PageKit.setFontFamily(name);
}

function SetBackGroundColor(colour) {
  PageKit.setBackground(colour);
}
