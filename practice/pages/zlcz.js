/* The search preview page. The program calls load(question, size, colour, font)
   with the found question and its SonList; null shows nothing. */

function showPart(parent, q, className) {
  var part = PageKit.make("div", className);
  var title = PageKit.make("div", "title");
  PageKit.setHtml(title, q.TitleHTML);
  part.appendChild(title);
  if (q.rightAnswer) {
    var answer = PageKit.make("div", "answer");
    answer.appendChild(PageKit.make("span", "label", "参考答案："));
    answer.appendChild(document.createTextNode(PageKit.decodeText(q.rightAnswer)));
    part.appendChild(answer);
  }
  if (q.Thinking) {
    var thinking = PageKit.make("div", "thinking");
    thinking.appendChild(PageKit.make("span", "label", "解题思路："));
    var text = PageKit.make("span");
    PageKit.setHtml(text, q.Thinking);
    thinking.appendChild(text);
    part.appendChild(thinking);
  }
  parent.appendChild(part);
  return part;
}

// The question last handed over, for whoever inspects the page.
var shownQuestion = null;

function load(question, size, colour, font) {
  shownQuestion = question;
  PageKit.setFontSize(size);
  PageKit.setBackground(colour);
  PageKit.setFontFamily(font);
  var root = document.getElementById("question");
  root.textContent = "";
  if (!question) return;
  var top = showPart(root, question, "part");
  var sons = question.SonList || [];
  for (var i = 0; i < sons.length; i++) showPart(top, sons[i], "part sub");
}
