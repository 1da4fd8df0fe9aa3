/**
* From : Zelm-Curvano
* created on 16/12/2026
*
* Données provenant de (formes) : /data/bellows_lines/cam.txt
* Données provenant de (liaisons) : 
* Données provenant de bordures de largeur : 0
*
*  1 y=0* x + 0	 : main
*  2 y=0.0175* x + 10.5	 : main
*  3 y=0* x + 20	 : secondary
*  4 y=0.2131474* x + 29.97869	 : main
*
* longueur lignes principales et leurs bordures
*
*  1 length = 100	 ; main
*  2 length = 100.015311327816	 ; main
*  4 length = 51.3276728480846	 ; main
*
* longueur lignes secondaires
*
*  3 length = 100	 ; secondary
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
var layers=['signature', 'edges', 'links', 'right', 'left', 'top', 'bottom', 'diagonals', ''];
output_l1();



fsignature()
}
function fsignature() {
doc.addLayer('signature',bluepen);
doc.setActiveLayer('signature');
var text;
text = new Text(doc,"from Zelm-Curvano 6 : 16/12/2026 ; cam-1",'standard',0.0,-5.0,3.0,0.0,1.0,'Top','Left');
doc.addEntity(text);}


function output_l1() {
doc.addLayer('edges',bluepen);
doc.setActiveLayer('edges');


var pta1, ptb1;
pta1= new Vector(0,0);
ptb1=new Vector(100,0);
var lin1;
lin1= new Line(doc,pta1,ptb1);
doc.addEntity(lin1);
var pta2, ptb2;
pta2= new Vector(0,10.5);
ptb2=new Vector(100,12.25);
var lin2;
lin2= new Line(doc,pta2,ptb2);
doc.addEntity(lin2);
var pta3, ptb3;
pta3= new Vector(0,20);
ptb3=new Vector(100,20);
var lin3;
lin3= new Line(doc,pta3,ptb3);
doc.addEntity(lin3);
var pta4, ptb4;
pta4= new Vector(0.1,30);
ptb4=new Vector(50.3,40.7);
var lin4;
lin4= new Line(doc,pta4,ptb4);
doc.addEntity(lin4);
}
