/**
* From : Zelm-Curvano
* created on 16/12/2026
*
* Données provenant de (formes) : ROOT/other_lines/fixture.txt
* Données provenant de (liaisons) : ROOT/pct_files/links.pct
* Données provenant de bordures de largeur : 0
*
*  1 y=0* x + 0	 : main
*  2 y=1* x + 10	 : secondary
*  3 y=2* x + 20	 : secondary
*
* longueur lignes principales et leurs bordures
*
*  1 length = 10	 ; main
*
* longueur lignes secondaires
*
*  2 length = 14.1421356201172	 ; secondary
*  3 length = 22.3606796264648	 ; secondary
*
*/
var doc;       // current document
var view;      // current document view
var redpen;
var bluepen;
var greenpen;
redpen=new Pen(255,0,0);
bluepen=new Pen(0,0,255);
greypen1=new Pen(100,100,100);
greypen2=new Pen(200,200,200);
blackpen1=new Pen(0,0,0);
greenpen1=new Pen(0,255,0);
greenpen2=new Pen(0,125,0);


var sidepen;
var toppen;
sidepen =new Pen(255,255,0);
toppen=new Pen(255,0,255);
function main(){
doc = new Document;
view = new View;
var layers=['edges', 'nomatch', '<0.35'];
output_l1();


output_l2();
output_l3();

fsignature()
}
function fsignature() {
doc.addLayer('signature',bluepen);
doc.setActiveLayer('signature');
var text;
text = new Text(doc,"from Zelm-Curvano 6 : 16/12/2026 ; test",'standard',0.0,-5.0,3.0,0.0,1.0,'Top','Left');
doc.addEntity(text);}


function output_l1() {
doc.addLayer('edges',bluepen);
doc.setActiveLayer('edges');


var pta1, ptb1;
pta1= new Vector(0,0);
ptb1=new Vector(10,0);
var lin1;
lin1= new Line(doc,pta1,ptb1);
doc.addEntity(lin1);
var pta2, ptb2;
pta2= new Vector(0,10);
ptb2=new Vector(10,20);
var lin2;
lin2= new Line(doc,pta2,ptb2);
doc.addEntity(lin2);
var pta3, ptb3;
pta3= new Vector(0,20);
ptb3=new Vector(10,40);
var lin3;
lin3= new Line(doc,pta3,ptb3);
doc.addEntity(lin3);
}

function output_l2() {
doc.addLayer('nomatch',greenpen1);
doc.setActiveLayer('nomatch');
var pta4, ptb4;
pta4= new Vector(5,0);
ptb4=new Vector(5,15);
var lin4;
lin4= new Line(doc,pta4,ptb4);
doc.addEntity(lin4);
var pta6, ptb6;
pta6= new Vector(4.00000005960464,0);
ptb6=new Vector(6.00000023841858,16.0000002384186);
var lin6;
lin6= new Line(doc,pta6,ptb6);
doc.addEntity(lin6);
}

function output_l3() {
doc.addLayer('<0.35',greenpen2);
doc.setActiveLayer('<0.35');
var pta5, ptb5;
pta5= new Vector(3.00000011920929,0);
ptb5=new Vector(3.00000011920929,13.0000001192093);
var lin5;
lin5= new Line(doc,pta5,ptb5);
doc.addEntity(lin5);
var pta7, ptb7;
pta7= new Vector(2.00000002980232,12.0000000298023);
ptb7=new Vector(2.00000002980232,24.0000000596046);
var lin7;
lin7= new Line(doc,pta7,ptb7);
doc.addEntity(lin7);
}
